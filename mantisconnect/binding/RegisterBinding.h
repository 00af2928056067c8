// Registration of the service interface and its types with the runtime's
// registries. Runs once during static initialisation, before main; calling
// it again changes nothing.
#pragma once

namespace soap {
struct InterfaceInfo;
}

namespace NS_mantisconnect {

void RegisterBinding();

// The static description of MantisConnectPortType.
const soap::InterfaceInfo& MantisConnectPortTypeInfo();

}  // namespace NS_mantisconnect
