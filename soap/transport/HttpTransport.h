// One HTTP exchange: POST bytes with headers, get status, headers and body.
// The only place of the runtime that touches the network.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "soap/TransportLimits.h"
#include "soap/xml/ArrivingText.h"

namespace soap {

class RequestBody;

struct HttpResponse {
  int status = 0;
  std::string reason;  // status text sent by the server
  std::vector<std::pair<std::string, std::string>> headers;  // in order received
  std::string body;
  // The body was read while it arrived by an EarlyReader that made all it
  // needed of it (see EarlyReader::Finished); `body` is then left empty.
  bool body_read_early = false;

  // Value of the last header with this name (compared without regard to
  // case), or empty.
  std::string Header(std::string_view name) const;
};

// Reads a response body while it arrives (see PostBodyReadingEarly).
class EarlyReader {
 public:
  // The length Wants is given for a body whose length was not announced.
  static constexpr std::uint64_t kUnknownLength = UINT64_MAX;

  // Asked once at most, when the head of a response is in and its body
  // begins to arrive: whether to read it while it arrives. `length` is the
  // body's announced length, or kUnknownLength; a body of unknown length
  // is offered only once it has grown large. `head` has the status and
  // headers; its body is empty.
  virtual bool Wants(const HttpResponse& head, std::uint64_t length) = 0;
  // Reads `body` while the transport receives it (the reader on the
  // thread that called the transport, the transport on another), and
  // keeps what it made for the caller. Returns when it is done with
  // `body`, which may be before the body is whole.
  virtual void Read(ArrivingText& body) noexcept = 0;
  // After Read: true when it made all it needs of the whole body, so the
  // transport need not keep the body for the caller (it then returns the
  // response with body_read_early set and the body empty). A reader that
  // gave part of the body back (ArrivingText::Release) must be finished.
  virtual bool Finished() const noexcept { return false; }

 protected:
  ~EarlyReader() = default;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  // The time-outs, the size cap and the connection settings of the
  // exchanges from now on. A transport that has no network of its own (a
  // test's fake) may ignore them.
  void set_limits(const TransportLimits& limits) { limits_ = limits; }
  const TransportLimits& limits() const noexcept { return limits_; }

  // POSTs `body` to `url` with Content-Type: text/xml; charset="utf-8" and
  // SOAPAction: "<soap_action>". Throws TransportError when no whole HTTP
  // response arrives, a time-out or the size cap ends the exchange, or the
  // response header is too large; any HTTP status is returned, not thrown.
  // Throws soap::Error, sending nothing, for an action that cannot be put
  // in the header (a double quote or a control character).
  virtual HttpResponse Post(const std::string& url, const std::string& soap_action,
                            const std::string& body) = 0;

  // Post with the document as the writer made it, whose byte content is
  // encoded only as it is sent. This one sends it as one string; a
  // transport that can send a body in pieces does so instead.
  virtual HttpResponse PostBody(const std::string& url, const std::string& soap_action,
                                RequestBody& body);

  // PostBody that may hand the body, while it arrives, to `reader` (see
  // EarlyReader); the response returned is the same either way, body
  // included unless the reader Finished with it. When it returns or throws,
  // `reader` is done. This one never asks `reader`; a transport that
  // receives into memory that does not move may.
  virtual HttpResponse PostBodyReadingEarly(const std::string& url,
                                            const std::string& soap_action, RequestBody& body,
                                            EarlyReader& reader);

  // GETs a document (a service description). Throws TransportError.
  virtual HttpResponse Get(const std::string& url) = 0;

 private:
  TransportLimits limits_;
};

// The libcurl transport. One transport keeps its connection for reuse.
std::unique_ptr<HttpTransport> MakeCurlTransport();

}  // namespace soap
