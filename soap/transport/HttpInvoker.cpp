#include "soap/transport/HttpInvoker.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "soap/Errors.h"
#include "soap/codec/RequestWriter.h"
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
  std::string endpoint;
  std::map<std::string, std::string, std::less<>> soap_actions;
};

HttpInvoker::HttpInvoker() : HttpInvoker(MakeCurlTransport()) {}

HttpInvoker::HttpInvoker(std::unique_ptr<HttpTransport> transport)
    : transport_(std::move(transport)) {
  ++live_invokers;
}

HttpInvoker::~HttpInvoker() { --live_invokers; }

long HttpInvoker::LiveCount() noexcept { return live_invokers.load(); }

void HttpInvoker::set_url(const std::string& url) {
  if (!url.empty()) {
    CheckWebUrl(url);
    wsdl_location_.clear();
    wsdl_.reset();
  }
  url_ = url;
}

void HttpInvoker::set_wsdl_location(const std::string& location) {
  wsdl_location_ = location;
  service_.clear();
  port_.clear();
  url_.clear();
  wsdl_.reset();
}

void HttpInvoker::set_service(const std::string& service) {
  service_ = service;
  wsdl_.reset();
}

void HttpInvoker::set_port(const std::string& port) {
  port_ = port;
  wsdl_.reset();
}

std::shared_ptr<Invokable> HttpInvoker::QueryInterface(const std::shared_ptr<HttpInvoker>& invoker,
                                                       std::string_view guid) {
  if (!invoker) return nullptr;
  std::optional<InterfaceEntry> entry = InterfaceRegistry::Instance().FindByGuid(guid);
  if (!entry || !entry->info || !entry->info->make_proxy) return nullptr;
  invoker->interface_ = std::move(entry);
  return invoker->interface_->info->make_proxy(invoker);
}

void HttpInvoker::LoadDescription() {
  const WsdlDescription description = WsdlDescription::Load(wsdl_location_, *transport_);
  const WsdlPort* port = description.FindPort(service_, port_);
  if (!port || port->address.empty()) {
    throw Error("Unable to retrieve the URL endpoint for Service/Port '" + service_ + "'/'" +
                port_ + "' from WSDL '" + wsdl_location_ + "'");
  }
  CheckWebUrl(port->address);
  auto info = std::make_unique<WsdlInfo>();
  info->endpoint = port->address;
  info->soap_actions = port->soap_actions;
  wsdl_ = std::move(info);
}

std::string HttpInvoker::SoapActionOf(const OperationInfo& operation) const {
  if (wsdl_) {
    const auto action = wsdl_->soap_actions.find(operation.name);
    if (action != wsdl_->soap_actions.end()) return action->second;
  }
  return SoapActionFor(interface_->default_soap_action, operation.name);
}

DecodedResult HttpInvoker::Invoke(const OperationInfo& operation, std::span<const Arg> args) {
  if (!interface_) throw Error("No interface has been queried from this invoker");
  const std::string body = WriteRequest(interface_->ns, operation, args);

  std::string endpoint;
  if (!url_.empty()) {
    endpoint = url_;
  } else if (!wsdl_location_.empty()) {
    if (!wsdl_) LoadDescription();  // once; a failed load is retried by the next call
    endpoint = wsdl_->endpoint;
  } else {
    throw Error("No endpoint: neither a URL nor a WSDL location is set");
  }
  const std::string action = SoapActionOf(operation);

  const HttpResponse response = transport_->Post(endpoint, action, body);
  // A 500 carries a SOAP fault, which the reader turns into its exception.
  if (response.status > 299 && response.status != 500) {
    throw HttpError(response.status, response.reason, endpoint);
  }
  const std::string content_type = response.Header("Content-Type");
  const std::string_view media = Trim(content_type);
  if (EqualsNoCase(media, "text/html") || EqualsNoCase(media, "text/plain")) {
    throw ResponseError("Received content of invalid Content-Type setting: " + content_type +
                        " - SOAP expects \"text/xml\"");
  }
  return ReadResponse(response.body, operation.result);
}

}  // namespace soap
