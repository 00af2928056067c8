#include "soap/transport/HttpInvoker.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <thread>

#include "soap/AsciiText.h"
#include "soap/Errors.h"
#include "soap/Readable.h"
#include "soap/UrlText.h"
#include "soap/codec/RequestWriter.h"
#include "soap/transport/ContentType.h"
#include "soap/transport/ResponseExcerpt.h"
#include "soap/transport/WsdlDescription.h"

namespace soap {
namespace {

std::atomic<long> live_invokers{0};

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

// Responses from this size up are decoded while they arrive; below it a
// second thread to receive them costs more than it saves.
constexpr std::uint64_t kReadEarlyFrom = std::uint64_t{1} << 20;

// The media types HttpInvoker::Read refuses before decoding.
bool RefusedContentType(std::string_view content_type) {
  const std::string_view media = Trim(content_type);
  return EqualsNoCase(media, "text/html") || EqualsNoCase(media, "text/plain");
}

// A body read while it arrives, passed on, noting whether the reader gave
// any of it back.
class ReleaseNoted final : public ArrivingText {
 public:
  explicit ReleaseNoted(ArrivingText& body) : body_(body) {}
  const char* data() const noexcept override { return body_.data(); }
  std::size_t expected_size() const noexcept override { return body_.expected_size(); }
  bool length_known() const noexcept override { return body_.length_known(); }
  std::size_t WaitBeyond(std::size_t have) override { return body_.WaitBeyond(have); }
  // The start of the body stays, for the excerpt of an error.
  bool Release(std::size_t from, std::size_t upto) noexcept override {
    from = std::max(from, kExcerptScanBytes);
    if (from >= upto || !body_.Release(from, upto)) return false;
    released_ = true;
    return true;
  }
  bool released() const noexcept { return released_; }

 private:
  ArrivingText& body_;
  bool released_ = false;
};

// Decodes a large response of success while it arrives. What it cannot
// decode is decoded again from the whole body, unless reading gave some of
// the body back: its error then stands.
class ReadWhileArriving final : public EarlyReader {
 public:
  explicit ReadWhileArriving(const TypeRef& result) : result_type_(result) {}

  bool Wants(const HttpResponse& head, std::uint64_t length) override {
    if (head.status < 200 || head.status > 299 || length < kReadEarlyFrom ||
        std::thread::hardware_concurrency() < 2) {
      return false;
    }
    content_type_ = head.Header("Content-Type");
    if (RefusedContentType(content_type_)) return false;
    charset_ = CharsetOf(content_type_);
    length_ = length;
    return true;
  }

  void Read(ArrivingText& body) noexcept override {
    ReleaseNoted noted(body);
    try {
      result_ = ReadArrivingResponse(noted, result_type_, {}, charset_);
    } catch (...) {
      // Read again from the whole body, which tells what is wrong; once
      // part of it is gone, what went wrong here is the answer.
      if (!noted.released()) return;
      error_ = std::current_exception();
      try {
        // The start of the body is never given back.
        const std::size_t have = std::min(body.WaitBeyond(0), kExcerptScanBytes);
        excerpt_ = ReadableExcerpt(std::string_view(body.data(), have), content_type_);
      } catch (...) {
        excerpt_.clear();
      }
    }
  }

  // With a result, or with an error that stands, the body is not needed
  // again.
  bool Finished() const noexcept override { return result_.has_value() || error_ != nullptr; }

  // The result decoded while `response` arrived; empty when there is none,
  // or when the response that came may not be the one it was decoded from
  // (a transport that kept the body, which is then read whole).
  std::optional<DecodedResult> TakeResult(const HttpResponse& response) {
    if (!result_) return std::nullopt;
    if (!response.body_read_early &&
        (length_ == kUnknownLength || response.body.size() != length_ || response.status < 200 ||
         response.status > 299 || response.Header("Content-Type") != content_type_)) {
      return std::nullopt;
    }
    return std::move(result_);
  }

  // Throws the error of a read that gave part of `response` back, as
  // reading the whole body would have, with the response's context.
  void ThrowStandingError(const HttpResponse& response) const {
    if (!error_ || !response.body_read_early) return;
    try {
      std::rethrow_exception(error_);
    } catch (const SoapFault&) {
      throw;  // the service's own explanation
    } catch (Error& e) {
      e.set_response_context({response.status, Readable(content_type_), excerpt_});
      throw;
    }
  }

 private:
  const TypeRef& result_type_;
  std::string content_type_;
  std::string charset_;
  std::uint64_t length_ = 0;
  std::optional<DecodedResult> result_;
  std::exception_ptr error_;
  std::string excerpt_;
};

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
                port_name + "' from WSDL '" + MaskedUrl(location) + "'");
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
    ReadWhileArriving early(operation.result);
    {
      Lease transport(*this);
      transport->set_limits(limits);
      response = transport->PostBodyReadingEarly(endpoint, target.action, body, early);
    }
    if (std::optional<DecodedResult> result = early.TakeResult(response)) return std::move(*result);
    early.ThrowStandingError(response);
    return Read(operation, response, endpoint);
  } catch (const std::bad_alloc&) {
    throw Error("Out of memory during the call of " + std::string(operation.name) +
                (endpoint.empty() ? std::string() : " - URL:" + MaskedUrl(endpoint)));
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
    if (RefusedContentType(content_type)) {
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
