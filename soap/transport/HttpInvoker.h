// The remote-interface invoker over HTTP: holds where requests go (an
// endpoint URL, or a service description with service and port names), hands
// out interface proxies, and performs each call: write the request, POST it,
// read the response.
//
// Threads: calls may be made from several threads at once, also through
// one port; each call then has a connection of its own (an invoker given one
// transport of the caller's serialises the exchanges on it instead). The
// settings (URL, description, service, port) are meant to be made before the
// calls start; changing them while calls run on other threads is safe but
// those calls may go either way. Limits apply to the calls started after
// they were set.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "soap/transport/HttpTransport.h"
#include "soap/TransportLimits.h"
#include "soap/model/Invokable.h"
#include "soap/model/InterfaceRegistry.h"
#include "soap/model/Operation.h"
#include "soap/codec/ResponseReader.h"

namespace soap {

class HttpInvoker {
 public:
  HttpInvoker();  // with libcurl transports, one per concurrent call
  explicit HttpInvoker(std::unique_ptr<HttpTransport> transport);
  ~HttpInvoker();
  HttpInvoker(const HttpInvoker&) = delete;
  HttpInvoker& operator=(const HttpInvoker&) = delete;

  // Endpoint URL. Throws soap::Error "Invalid url '<url>' - only supports
  // 'http' and 'https' schemes" for another scheme. A non-empty URL clears
  // the WSDL location.
  void set_url(const std::string& url);
  std::string url() const;

  // Service description location (http(s) URL or local file path). Clears
  // the service and port names and the endpoint URL.
  void set_wsdl_location(const std::string& location);
  std::string wsdl_location() const;
  void set_service(const std::string& service);
  std::string service() const;
  void set_port(const std::string& port);
  std::string port() const;

  // Connect and stall time-outs and the response size cap of every call
  // (and description load) started from now on. Defaults: TransportLimits{}.
  void set_limits(const TransportLimits& limits);
  TransportLimits limits() const;

  // A proxy of the registered interface with this GUID, calling through
  // `invoker`, which the proxy keeps alive; null when no such interface is
  // registered. Sends nothing.
  static std::shared_ptr<Invokable> QueryInterface(const std::shared_ptr<HttpInvoker>& invoker,
                                                   std::string_view guid);

  // One synchronous call of `operation` of the interface this invoker was
  // queried for. Throws the runtime's errors; see ResponseReader.h. When a
  // response arrived, the error (other than a SoapFault) carries its
  // status, content type and an excerpt of its body
  // (Error::response_context()). Running out of memory is reported as
  // soap::Error, never as a bare std::bad_alloc.
  DecodedResult Invoke(const OperationInfo& operation, std::span<const Arg> args);

  // Number of invokers alive in the process (lifetime checks).
  static long LiveCount() noexcept;

 private:
  struct WsdlInfo;
  class Lease;
  struct Target {
    std::string endpoint;
    std::string action;
  };

  Target TargetOf(const OperationInfo& operation);
  std::shared_ptr<const WsdlInfo> LoadDescription(const std::string& location,
                                                  const std::string& service,
                                                  const std::string& port,
                                                  const TransportLimits& limits);
  DecodedResult Read(const OperationInfo& operation, const HttpResponse& response,
                     const std::string& endpoint);

  // Where calls go, and how they are bounded; guarded by settings_mutex_.
  mutable std::mutex settings_mutex_;
  std::string url_;
  std::string wsdl_location_;
  std::string service_;
  std::string port_;
  TransportLimits limits_;
  std::shared_ptr<const WsdlInfo> wsdl_;  // loaded at the first call in WSDL mode
  std::mutex load_mutex_;                 // one description load at a time

  std::optional<InterfaceEntry> interface_;  // set by QueryInterface, before any call

  // Transports not in use; guarded by transports_mutex_. With a factory a
  // call that finds none makes one, without it waits for one.
  std::function<std::unique_ptr<HttpTransport>()> make_transport_;
  std::mutex transports_mutex_;
  std::condition_variable transport_returned_;
  std::vector<std::unique_ptr<HttpTransport>> idle_transports_;
};

}  // namespace soap
