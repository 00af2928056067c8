#include "mantisconnect/binding/Support.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "mantisconnect/binding/MantisConnectProxy.h"
#include "mantisconnect/binding/Operations.h"
#include "mantisconnect/binding/ProxyCall.h"
#include "soap/Errors.h"
#include "soap/transport/CurlTransport.h"
#include "soap/transport/HttpInvoker.h"
#include "soap/transport/WsdlDescription.h"

namespace NS_mantisconnect {
namespace {

using Names = std::set<std::string, std::less<>>;

const soap::OperationInfo* FindOperation(std::string_view name) {
  for (const soap::OperationInfo& op : kOperations) {
    if (op.name == name) return &op;
  }
  return nullptr;
}

// What is known of one endpoint: the operations its description names, once
// read, and what calls showed.
struct Endpoint {
  bool described = false;
  std::optional<Names> operations;
  std::map<std::string, bool, std::less<>> learned;
};

class Remembered {
 public:
  static Remembered& Instance() {
    static Remembered remembered;
    return remembered;
  }

  // The answer known for `operation`; nullopt when the description is still to be read.
  std::optional<Support> Known(const std::string& endpoint, std::string_view operation) {
    std::lock_guard lock(mutex_);
    Endpoint& e = endpoints_[endpoint];
    if (const auto it = e.learned.find(operation); it != e.learned.end()) {
      return it->second ? Support::kYes : Support::kNo;
    }
    if (e.operations) return e.operations->count(operation) ? Support::kYes : Support::kNo;
    if (e.described) return Support::kUnknown;
    return std::nullopt;
  }

  void Described(const std::string& endpoint, std::optional<Names> operations) {
    std::lock_guard lock(mutex_);
    Endpoint& e = endpoints_[endpoint];
    e.described = true;
    if (operations) e.operations = std::move(operations);
  }

  void Learn(const std::string& endpoint, std::string_view operation, bool has) {
    std::lock_guard lock(mutex_);
    endpoints_[endpoint].learned.insert_or_assign(std::string(operation), has);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, Endpoint, std::less<>> endpoints_;
};

// The endpoint's key: its URL, or the description that names it.
std::string KeyOf(const soap::HttpInvoker& invoker) {
  std::string url = invoker.url();
  return url.empty() ? "wsdl " + invoker.wsdl_location() : url;
}

// The operations the service description names: the one the port was made
// from, else the one the endpoint serves at "?wsdl". nullopt when there is
// none to read; a transport failure (the server may be back later) throws.
std::optional<Names> ReadDescription(const soap::HttpInvoker& invoker) {
  std::string location = invoker.wsdl_location();
  std::string service = invoker.service();
  std::string port = invoker.port();
  if (location.empty()) {
    const std::string url = invoker.url();
    if (url.empty() || url.find('?') != std::string::npos) return std::nullopt;
    location = url + "?wsdl";
    service = "MantisConnect";
    port = "MantisConnectPort";
  }
  soap::CurlTransport transport;
  transport.set_limits(invoker.limits());
  try {
    const soap::WsdlDescription description = soap::WsdlDescription::Load(location, transport);
    const soap::WsdlPort* found = description.FindPort(service, port);
    if (!found || found->operations.empty()) return std::nullopt;
    return found->operations;
  } catch (const soap::TransportError&) {
    throw;
  } catch (const soap::Error&) {
    return std::nullopt;  // an answer that is no description: the server has none
  }
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

std::string_view ToString(Support support) noexcept {
  switch (support) {
    case Support::kYes: return "yes";
    case Support::kNo: return "no";
    case Support::kUnknown: break;
  }
  return "unknown";
}

Support MantisConnectPortType::Supports(std::string_view operation) {
  const soap::OperationInfo* op = FindOperation(operation);
  if (!op) return Support::kNo;
  return op->since == 1 ? Support::kYes : Support::kUnknown;
}

Support MantisConnectProxy::Supports(std::string_view operation) {
  const soap::OperationInfo* op = FindOperation(operation);
  if (!op) return Support::kNo;
  if (op->since == 1) return Support::kYes;
  const std::string key = KeyOf(*invoker_);
  if (const std::optional<Support> known = Remembered::Instance().Known(key, operation)) {
    return *known;
  }
  try {
    Remembered::Instance().Described(key, ReadDescription(*invoker_));
  } catch (const soap::TransportError&) {
    return Support::kUnknown;  // asked again next time
  }
  return Remembered::Instance().Known(key, operation).value_or(Support::kUnknown);
}

namespace detail {

bool NamesUnknownOperation(const soap::SoapFault& fault, std::string_view operation) {
  const std::string& text = fault.faultstring();
  const std::string quoted = "'" + std::string(operation) + "'";
  return Contains(text, quoted) &&
         (Contains(text, "not present") || Contains(text, "doesn't exist") ||
          Contains(text, "does not exist") || Contains(text, "not defined"));
}

void LearnSupport(const soap::HttpInvoker& invoker, std::string_view operation, bool has) {
  Remembered::Instance().Learn(KeyOf(invoker), operation, has);
}

}  // namespace detail

}  // namespace NS_mantisconnect
