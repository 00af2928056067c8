/*
 * Registers the MantisConnectPortType interface and its record and array types with the runtime
 * registries. kInterfaceInfo ties the interface name and identity to the operation table and to
 * MakeProxy, which wraps a given invoker in a proxy. RegisterBinding records the interface's
 * namespace and encoding, a default SOAP action, each operation's result parameter names, then
 * each type under its XML name.
 */
#include "mantisconnect/binding/RegisterBinding.h"

#include <memory>
#include <string>

#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/MantisConnectProxy.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/model/InterfaceRegistry.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {
namespace {

std::shared_ptr<soap::Invokable> MakeProxy(std::shared_ptr<soap::HttpInvoker> invoker) {
  return std::make_shared<MantisConnectProxy>(std::move(invoker));
}

constinit const soap::InterfaceInfo kInterfaceInfo{"MantisConnectPortType",
                                                    MantisConnectPortTypeGuid, kOperations,
                                                    &MakeProxy};

}  // namespace

const soap::InterfaceInfo& MantisConnectPortTypeInfo() { return kInterfaceInfo; }

void RegisterBinding() {
  auto& interfaces = soap::InterfaceRegistry::Instance();
  interfaces.RegisterInterface(kInterfaceInfo, ServiceNamespace, "ISO-8859-1", "", "");
  // The default action for every operation is the default endpoint URL followed by
  // "/%operationName%".
  interfaces.RegisterDefaultSOAPAction(kInterfaceInfo,
                                       std::string(DefaultEndpointURL) + "/%operationName%");
  for (const soap::OperationInfo& op : kOperations) {
    interfaces.RegisterParamInfo(kInterfaceInfo, op.name, "return_", "return", "", 0);
  }

  auto& types = soap::TypeRegistry::Instance();
  for (const TypeRegistration& t : kTypeRegistrations) {
    // An entry with an array pointer is registered as an array type; any other entry goes through
    // its record pointer.
    if (t.array) {
      types.RegisterArrayType(*t.array, ServiceNamespace, t.xml_name, "");
    } else {
      types.RegisterRecordType(*t.record, ServiceNamespace, t.xml_name, "", false,
                               soap::MultiRefOption::Default);
    }
  }
}

namespace detail {
// Registration before main. GetServicePort refers to this flag, so the
// linker keeps this file even when the binding is a static library.
extern const bool kBindingRegistered;
// The comma expression runs RegisterBinding and then yields true to initialise the flag.
const bool kBindingRegistered = (RegisterBinding(), true);
}  // namespace detail

}  // namespace NS_mantisconnect
