// The remote-interface invoker over HTTP: holds where requests go (an
// endpoint URL, or a service description with service and port names), hands
// out interface proxies, and performs each call: write the request, POST it,
// read the response.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "soap/transport/HttpTransport.h"
#include "soap/model/Invokable.h"
#include "soap/model/InterfaceRegistry.h"
#include "soap/model/Operation.h"
#include "soap/codec/ResponseReader.h"

namespace soap {

class HttpInvoker {
 public:
  HttpInvoker();  // with the libcurl transport
  explicit HttpInvoker(std::unique_ptr<HttpTransport> transport);
  ~HttpInvoker();
  HttpInvoker(const HttpInvoker&) = delete;
  HttpInvoker& operator=(const HttpInvoker&) = delete;

  // Endpoint URL. Throws soap::Error "Invalid url '<url>' - only supports
  // 'http' and 'https' schemes" for another scheme. A non-empty URL clears
  // the WSDL location.
  void set_url(const std::string& url);
  const std::string& url() const noexcept { return url_; }

  // Service description location (http(s) URL or local file path). Clears
  // the service and port names and the endpoint URL.
  void set_wsdl_location(const std::string& location);
  const std::string& wsdl_location() const noexcept { return wsdl_location_; }
  void set_service(const std::string& service);
  const std::string& service() const noexcept { return service_; }
  void set_port(const std::string& port);
  const std::string& port() const noexcept { return port_; }

  // A proxy of the registered interface with this GUID, calling through
  // `invoker`, which the proxy keeps alive; null when no such interface is
  // registered. Sends nothing.
  static std::shared_ptr<Invokable> QueryInterface(const std::shared_ptr<HttpInvoker>& invoker,
                                                   std::string_view guid);

  // One synchronous call of `operation` of the interface this invoker was
  // queried for. Throws the runtime's errors; see ResponseReader.h.
  DecodedResult Invoke(const OperationInfo& operation, std::span<const Arg> args);

  // Number of invokers alive in the process (lifetime checks).
  static long LiveCount() noexcept;

 private:
  struct WsdlInfo;
  void LoadDescription();
  std::string SoapActionOf(const OperationInfo& operation) const;

  std::unique_ptr<HttpTransport> transport_;
  std::string url_;
  std::string wsdl_location_;
  std::string service_;
  std::string port_;
  std::optional<InterfaceEntry> interface_;
  std::unique_ptr<WsdlInfo> wsdl_;  // loaded at the first call in WSDL mode
};

}  // namespace soap
