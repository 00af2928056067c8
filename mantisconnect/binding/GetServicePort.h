// The port factory.
#pragma once

#include <memory>
#include <string>

#include "mantisconnect/binding/MantisConnectPortType.h"

namespace soap {
class HttpInvoker;
}

namespace NS_mantisconnect {

using soap::HttpInvoker;

// A port of MantisConnectPortType.
//
// URL mode (useWSDL false): requests go to `address`, or DefaultEndpointURL
// when empty; a scheme other than http or https throws here. WSDL mode: the
// service description at `address` (DefaultWSDLLocation when empty; an
// http(s) URL or a file path) is loaded at the first call, and the endpoint
// and SOAP actions of service "MantisConnect", port "MantisConnectPort" are
// taken from it.
//
// Without `invoker` the port gets an invoker of its own, destroyed with the
// last reference to the port. A caller's invoker is configured and used but
// never destroyed; it must outlive the port. Null when the interface is not
// registered.
//
// A port's time-outs and response size cap are set with
// port->set_limits(soap::TransportLimits), from "soap/TransportLimits.h". A port may be shared by threads:
// calls through it may run at once, each on a connection of its own, and
// each gets its own answer.
std::shared_ptr<MantisConnectPortType> GetServicePort(bool useWSDL = false,
                                                      const std::string& address = "",
                                                      HttpInvoker* invoker = nullptr);

}  // namespace NS_mantisconnect
