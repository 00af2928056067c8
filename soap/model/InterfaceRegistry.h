// Process-wide registry of remote interfaces: their identity, namespace,
// SOAP action pattern and the naming of each operation's result part.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "soap/model/Operation.h"

namespace soap {

class HttpInvoker;
class Invokable;

// Static description of a remote interface, provided by a binding.
struct InterfaceInfo {
  std::string_view name;
  std::string_view guid;
  std::span<const OperationInfo> operations;  // in declaration order
  // Makes the client-side proxy of this interface over `invoker`.
  std::shared_ptr<Invokable> (*make_proxy)(std::shared_ptr<HttpInvoker> invoker);
};

struct ParamEntry {
  std::string internal_name;
  std::string external_name;
  std::string ns;
  int xml_options = 0;
};

struct MethodEntry {
  std::string name;
  std::vector<ParamEntry> params;
};

struct InterfaceEntry {
  const InterfaceInfo* info = nullptr;
  std::string guid;
  std::string name;
  std::string ns;
  std::string wsdl_encoding;
  std::string documentation;
  std::string ext_name;
  bool has_namespace = false;
  std::string default_soap_action;
  bool has_default_soap_action = false;
  std::vector<MethodEntry> methods;
};

class InterfaceRegistry {
 public:
  static InterfaceRegistry& Instance();

  void RegisterInterface(const InterfaceInfo& info, std::string_view ns,
                         std::string_view wsdl_encoding, std::string_view doc = {},
                         std::string_view ext_name = {});
  void RegisterDefaultSOAPAction(const InterfaceInfo& info, std::string_view action);
  void RegisterParamInfo(const InterfaceInfo& info, std::string_view method_name,
                         std::string_view internal_name, std::string_view external_name,
                         std::string_view ns, int xml_options);

  // Copies of the entry; empty when not registered.
  std::optional<InterfaceEntry> FindByGuid(std::string_view guid) const;
  std::optional<InterfaceEntry> Find(const InterfaceInfo& info) const;
  std::size_t Count() const;

 private:
  InterfaceEntry* Locate(const InterfaceInfo& info);  // caller holds the lock

  mutable std::shared_mutex mutex_;
  std::deque<InterfaceEntry> entries_;
};

// The SOAP action of `operation` from a pattern: the first
// "%operationName%" (compared with regard to case) replaced by the name.
std::string SoapActionFor(std::string_view pattern, std::string_view operation);

}  // namespace soap
