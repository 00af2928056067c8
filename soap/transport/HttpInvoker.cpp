#include "soap/transport/HttpInvoker.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <new>

#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/codec/RequestWriter.h"
#include "soap/transport/ContentType.h"
#include "soap/transport/ResponseExcerpt.h"
#include "soap/transport/WsdlDescription.h"

namespace soap {
namespace {

std::atomic<long> live_invokers{0};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// "http" of "http://host/path"; empty when the text has no scheme.
std::string_view SchemeOf(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = url.substr(0, colon);
  const bool valid = std::isalpha(static_cast<unsigned char>(scheme.front())) &&
                     std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                       return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                     });
  return valid ? scheme : std::string_view();
}

void CheckWebUrl(const std::string& url) {
  const std::string_view scheme = SchemeOf(url);
  if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) {
    throw InvalidUrlError(url);
  }
}

}  // namespace

// The endpoint and SOAP actions of the configured service and port.
struct HttpInvoker::WsdlInfo {
  std::string location, service, port;  // what it was loaded for
  std::string endpoint;
  std::map<std::string, std::string, std::less<>> soap_actions;
};

// A transport taken for one exchange; goes back to the invoker's idle ones
// when the lease ends.
class HttpInvoker::Lease {
 public:
  explicit Lease(HttpInvoker& owner) : owner_(owner) {
    std::unique_lock lock(owner_.transports_mutex_);
    if (owner_.idle_transports_.empty() && owner_.make_transport_) {
      lock.unlock();
      transport_ = owner_.make_transport_();
      return;
    }
    owner_.transport_returned_.wait(lock, [this] { return !owner_.idle_transports_.empty(); });
    transport_ = std::move(owner_.idle_transports_.back());
    owner_.idle_transports_.pop_back();
  }
  ~Lease() {
    try {
      std::lock_guard lock(owner_.transports_mutex_);
      owner_.idle_transports_.push_back(std::move(transport_));
    } catch (const std::bad_alloc&) {
      // Without room to keep it the transport is dropped; the next call
      // makes another.
    }
    owner_.transport_returned_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  HttpTransport& operator*() const noexcept { return *transport_; }
  HttpTransport* operator->() const noexcept { return transport_.get(); }

 private:
  HttpInvoker& owner_;
  std::unique_ptr<HttpTransport> transport_;
};

HttpInvoker::HttpInvoker() : HttpInvoker(MakeCurlTransport()) {
  make_transport_ = &MakeCurlTransport;
}

HttpInvoker::HttpInvoker(std::unique_ptr<HttpTransport> transport) {
  idle_transports_.push_back(std::move(transport));
  ++live_invokers;
}

HttpInvoker::~HttpInvoker() { --live_invokers; }

long HttpInvoker::LiveCount() noexcept { return live_invokers.load(); }

void HttpInvoker::set_url(const std::string& url) {
  if (!url.empty()) CheckWebUrl(url);
  std::lock_guard lock(settings_mutex_);
  if (!url.empty()) {
    wsdl_location_.clear();
    wsdl_.reset();
  }
  url_ = url;
}

std::string HttpInvoker::url() const {
  std::lock_guard lock(settings_mutex_);
  return url_;
}

void HttpInvoker::set_wsdl_location(const std::string& location) {
  std::lock_guard lock(settings_mutex_);
  wsdl_location_ = location;
  service_.clear();
  port_.clear();
  url_.clear();
  wsdl_.reset();
}

std::string HttpInvoker::wsdl_location() const {
  std::lock_guard lock(settings_mutex_);
  return wsdl_location_;
}

void HttpInvoker::set_service(const std::string& service) {
  std::lock_guard lock(settings_mutex_);
  service_ = service;
  wsdl_.reset();
}

std::string HttpInvoker::service() const {
  std::lock_guard lock(settings_mutex_);
  return service_;
}

void HttpInvoker::set_port(const std::string& port) {
  std::lock_guard lock(settings_mutex_);
  port_ = port;
  wsdl_.reset();
}

std::string HttpInvoker::port() const {
  std::lock_guard lock(settings_mutex_);
  return port_;
}

void HttpInvoker::set_limits(const TransportLimits& limits) {
  std::lock_guard lock(settings_mutex_);
  limits_ = limits;
}

TransportLimits HttpInvoker::limits() const {
  std::lock_guard lock(settings_mutex_);
  return limits_;
}

std::shared_ptr<Invokable> HttpInvoker::QueryInterface(const std::shared_ptr<HttpInvoker>& invoker,
                                                       std::string_view guid) {
  if (!invoker) return nullptr;
  std::optional<InterfaceEntry> entry = InterfaceRegistry::Instance().FindByGuid(guid);
  if (!entry || !entry->info || !entry->info->make_proxy) return nullptr;
  invoker->interface_ = std::move(entry);
  return invoker->interface_->info->make_proxy(invoker);
}

std::shared_ptr<const HttpInvoker::WsdlInfo> HttpInvoker::LoadDescription(
    const std::string& location, const std::string& service, const std::string& port_name,
    const TransportLimits& limits) {
  WsdlDescription description;
  {
    Lease transport(*this);
    transport->set_limits(limits);
    description = WsdlDescription::Load(location, *transport);
  }
  const WsdlPort* port = description.FindPort(service, port_name);
  if (!port || port->address.empty()) {
    throw Error("Unable to retrieve the URL endpoint for Service/Port '" + service + "'/'" +
                port_name + "' from WSDL '" + location + "'");
  }
  CheckWebUrl(port->address);
  auto info = std::make_shared<WsdlInfo>();
  info->location = location;
  info->service = service;
  info->port = port_name;
  info->endpoint = port->address;
  info->soap_actions = port->soap_actions;
  return info;
}

HttpInvoker::Target HttpInvoker::TargetOf(const OperationInfo& operation) {
  std::string location, service, port;
  TransportLimits limits;
  std::shared_ptr<const WsdlInfo> wsdl;
  {
    std::lock_guard lock(settings_mutex_);
    if (!url_.empty()) return {url_, SoapActionFor(interface_->default_soap_action, operation.name)};
    if (wsdl_location_.empty()) throw Error("No endpoint: neither a URL nor a WSDL location is set");
    location = wsdl_location_;
    service = service_;
    port = port_;
    limits = limits_;
    wsdl = wsdl_;
  }
  if (!wsdl) {
    // Loaded once; a failed load is tried again by the next call. Threads
    // that arrive during a load wait for it rather than load it again.
    std::lock_guard load(load_mutex_);
    {
      std::lock_guard lock(settings_mutex_);
      wsdl = wsdl_;
    }
    if (!wsdl) {
      wsdl = LoadDescription(location, service, port, limits);
      std::lock_guard lock(settings_mutex_);
      // Keep it only when the settings did not change during the load.
      if (wsdl_location_ == location && service_ == service && port_ == port) wsdl_ = wsdl;
    }
  }
  const auto action = wsdl->soap_actions.find(operation.name);
  return {wsdl->endpoint, action != wsdl->soap_actions.end()
                              ? action->second
                              : SoapActionFor(interface_->default_soap_action, operation.name)};
}

DecodedResult HttpInvoker::Invoke(const OperationInfo& operation, std::span<const Arg> args) {
  if (!interface_) throw Error("No interface has been queried from this invoker");
  std::string endpoint;
  try {
    RequestBody body = WriteRequestBody(interface_->ns, operation, args);
    Target target = TargetOf(operation);
    endpoint = std::move(target.endpoint);
    const TransportLimits limits = this->limits();
    HttpResponse response;
    {
      Lease transport(*this);
      transport->set_limits(limits);
      response = transport->PostBody(endpoint, target.action, body);
    }
    return Read(operation, response, endpoint);
  } catch (const std::bad_alloc&) {
    throw Error("Out of memory during the call of " + std::string(operation.name) +
                (endpoint.empty() ? std::string() : " - URL:" + endpoint));
  }
}

DecodedResult HttpInvoker::Read(const OperationInfo& operation, const HttpResponse& response,
                                const std::string& endpoint) {
  const std::string content_type = response.Header("Content-Type");
  try {
    // A 500 carries a SOAP fault, which the reader turns into its exception.
    if (response.status > 299 && response.status != 500) {
      throw HttpError(response.status, response.reason, endpoint);
    }
    const std::string_view media = Trim(content_type);
    if (EqualsNoCase(media, "text/html") || EqualsNoCase(media, "text/plain")) {
      throw ResponseError("Received content of invalid Content-Type setting: " + content_type +
                          " - SOAP expects \"text/xml\"");
    }
    return ReadResponse(response.body, operation.result, {}, CharsetOf(content_type));
  } catch (const SoapFault&) {
    throw;  // the service's own explanation
  } catch (Error& e) {
    e.set_response_context(
        {response.status, Readable(content_type), ReadableExcerpt(response.body, content_type)});
    throw;
  }
}

}  // namespace soap
