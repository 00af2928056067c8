// Names and addresses of the service that every part of the binding shares.
#pragma once

#include <string_view>

namespace NS_mantisconnect {

// XML namespace of the service's operations and types.
inline constexpr std::string_view ServiceNamespace = "http://localhost/mantisconnect";
// Where requests go when no address is given; also the base of every
// operation's SOAP action.
inline constexpr std::string_view DefaultEndpointURL =
    "http://localhost/demo/api/soap/mantisconnect.php";
inline constexpr std::string_view DefaultWSDLLocation =
    "http://localhost/demo/api/soap/mantisconnect.php?wsdl";
// Identity under which ports of this interface are handed out.
inline constexpr std::string_view MantisConnectPortTypeGuid = "{00B17A81-53DF-664D-A2D8-DD35546BCFB3}";

}  // namespace NS_mantisconnect
