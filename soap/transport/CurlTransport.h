// The HTTP transport on libcurl. One easy handle and one multi handle per
// transport, so a connection the server keeps open is reused by the next
// request. Transfers are driven through the multi handle, so that one can
// move to another thread once it has begun (see PostBodyReadingEarly).
//
// The limits (see TransportLimits) do not depend on how bodies are held:
// the connect time-out is libcurl's; the stall clock runs in the progress
// callback from the moment the connection is ready and restarts whenever
// kStallProgressBytes more have been sent or received; the size cap counts
// body bytes as they arrive in the write callback and refuses at once a
// Content-Length above it in the header callback, which also bounds the
// size of a response head. The stall clock counts the bytes of a response
// head as the system receives them, not only once libcurl has a whole
// header line: from half the time-out on, when it asks the system for the
// first time, so that an exchange answered at once never asks.
//
// A kept connection is used again only when nothing arrived on it since
// its last exchange: bytes there were sent in answer to nothing, so the
// connection is closed rather than have them taken as the next answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "soap/transport/HttpTransport.h"

struct curl_slist;

namespace soap {
namespace detail {
class BodyBuffer;
}

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport();  // throws Error when libcurl cannot be initialised
  ~CurlTransport() override;
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  // Requests of one transport must not overlap: use it from one thread at a
  // time.
  HttpResponse Post(const std::string& url, const std::string& soap_action,
                    const std::string& body) override;
  // Byte content is encoded as the body is sent, in pieces.
  HttpResponse PostBody(const std::string& url, const std::string& soap_action,
                        RequestBody& body) override;
  // The body, when its length is announced and there is room for all of
  // it, is read by `reader` on the calling thread while a thread of the
  // transport's own receives the rest.
  HttpResponse PostBodyReadingEarly(const std::string& url, const std::string& soap_action,
                                    RequestBody& body, EarlyReader& reader) override;
  HttpResponse Get(const std::string& url) override;

 private:
  struct Exchange;
  // Runs the request prepared on the handle; `action` only names the
  // request in a TransportError. `reader`, if any, may read the response
  // body while it arrives.
  HttpResponse Perform(const std::string& url, const std::string& action, EarlyReader* reader);
  // Runs the transfer set up on the handle to its end; libcurl's outcome.
  int Transfer(Exchange& exchange);
  HttpResponse PostText(const std::string& url, const std::string& soap_action,
                        const std::string& body, EarlyReader* reader);
  HttpResponse PostDocument(const std::string& url, const std::string& soap_action,
                            RequestBody& body, EarlyReader* reader);
  // Sets the size of the pieces a request body is sent in, unless it is
  // set already.
  void UseSendPiece(long bytes);
  // The request headers for `soap_action`: the last action's list again,
  // or a new one that replaces it. Throws Error for an action that cannot
  // be sent.
  curl_slist* SoapHeaders(const std::string& soap_action);
  // Posts the body set on the handle with these headers.
  HttpResponse PostPrepared(const std::string& url, const std::string& soap_action,
                            curl_slist* headers, EarlyReader* reader);
  // Closes every kept connection on which bytes arrived (or the server
  // closed) since its last exchange: what came was no answer to anything
  // asked, so what comes next on it cannot be told from an answer.
  void DropUntrustedConnections();
  // Bytes received on this transport's sockets so far, as the system
  // counts them (before libcurl hands them on).
  std::uint64_t ReceivedOnWire() const noexcept;
  // Sets the handle up for `settings`, unless it already is.
  void ApplyConnection(const ConnectionSettings& settings);

  struct SocketHooks;

  void* easy_;   // the CURL easy handle
  void* multi_;  // the CURLM multi handle that drives it and keeps its connection
  char error_text_[256];
  long send_piece_;  // the handle's CURLOPT_UPLOAD_BUFFERSIZE
  // The headers of the last request and its SOAP action: calls of one
  // port mostly repeat an action, or have none.
  curl_slist* soap_headers_ = nullptr;
  std::string soap_headers_action_;
  // The sockets this transport's connections use. Touched only by the
  // thread that drives a transfer, or by the caller between transfers.
  std::vector<int> sockets_;
  std::uint64_t closed_received_ = 0;  // ReceivedOnWire of sockets closed
  ConnectionSettings applied_;         // what the handle is set up for
  std::string applied_url_;            // the handle's CURLOPT_URL
  long applied_connect_ms_ = -1;       // the handle's CURLOPT_CONNECTTIMEOUT_MS
  // The room the last body read while it arrived came in, kept for the
  // next: memory already touched costs no page faults.
  std::unique_ptr<detail::BodyBuffer> spare_body_;
};

}  // namespace soap
