// The libcurl transport with a memory of the last exchanges, so that a
// failing end-to-end test can show the bytes that went over the wire.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "soap/transport/HttpTransport.h"

namespace e2e {

struct Exchange {
  std::string method, url, soap_action, request_body;
  int status = 0;  // 0: no response (transport error)
  std::string content_type, response_body, transport_error;
};

class RecordingTransport : public soap::HttpTransport {
 public:
  explicit RecordingTransport(std::size_t keep = 3);

  soap::HttpResponse Post(const std::string& url, const std::string& soap_action,
                          const std::string& body) override;
  soap::HttpResponse Get(const std::string& url) override;

  const std::deque<Exchange>& exchanges() const noexcept { return exchanges_; }
  // The remembered exchanges as readable text, bodies cut at `body_limit`.
  std::string Describe(std::size_t body_limit = 4000) const;

 private:
  Exchange& Begin(std::string method, const std::string& url);
  soap::HttpResponse Finish(Exchange& exchange, soap::HttpResponse response);

  std::unique_ptr<soap::HttpTransport> inner_;
  std::size_t keep_;
  std::deque<Exchange> exchanges_;
};

}  // namespace e2e
