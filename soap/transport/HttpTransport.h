// One HTTP exchange: POST bytes with headers, get status, headers and body.
// The only place of the runtime that touches the network.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soap {

struct HttpResponse {
  int status = 0;
  std::string reason;  // status text sent by the server
  std::vector<std::pair<std::string, std::string>> headers;  // in order received
  std::string body;

  // Value of the last header with this name (compared without regard to
  // case), or empty.
  std::string Header(std::string_view name) const;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  // POSTs `body` to `url` with Content-Type: text/xml; charset="utf-8" and
  // SOAPAction: "<soap_action>". Throws TransportError when no HTTP response
  // arrives; any HTTP status is returned, not thrown.
  virtual HttpResponse Post(const std::string& url, const std::string& soap_action,
                            const std::string& body) = 0;

  // GETs a document (a service description). Throws TransportError.
  virtual HttpResponse Get(const std::string& url) = 0;
};

// The libcurl transport. One transport keeps its connection for reuse.
std::unique_ptr<HttpTransport> MakeCurlTransport();

}  // namespace soap
