/*
 * Builds a MantisConnectPortType port over an HTTP invoker, configured with either a fixed
 * endpoint URL or a WSDL location plus service and port names.
 */
#include "mantisconnect/binding/GetServicePort.h"

#include "mantisconnect/binding/RegisterBinding.h"
#include "soap/transport/HttpInvoker.h"

namespace NS_mantisconnect {

namespace detail {
extern const bool kBindingRegistered;
}

std::shared_ptr<MantisConnectPortType> GetServicePort(bool useWSDL, const std::string& address,
                                                      HttpInvoker* invoker) {
  // Registers the binding on first use when static registration has not run.
  if (!detail::kBindingRegistered) RegisterBinding();

  std::string where = address;
  // An empty address falls back to the default for the chosen mode.
  if (where.empty()) where = std::string(useWSDL ? DefaultWSDLLocation : DefaultEndpointURL);

  // The port keeps its invoker alive; a caller's invoker is only borrowed.
  std::shared_ptr<HttpInvoker> rio =
      invoker ? std::shared_ptr<HttpInvoker>(invoker, [](HttpInvoker*) {})
              : std::make_shared<HttpInvoker>();
  if (useWSDL) {
    rio->set_wsdl_location(where);
    rio->set_service("MantisConnect");
    rio->set_port("MantisConnectPort");
  } else {
    rio->set_url(where);
  }
  // Null when the invoker yields no interface of this type.
  return std::dynamic_pointer_cast<MantisConnectPortType>(
      HttpInvoker::QueryInterface(rio, MantisConnectPortTypeGuid));
}

}  // namespace NS_mantisconnect
