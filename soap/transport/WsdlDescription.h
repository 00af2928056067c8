// A service description (WSDL 1.1) reduced to what calls need: for each
// service and port, the endpoint address and the SOAP action of each
// operation of the port's binding.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace soap {

class HttpTransport;

struct WsdlPort {
  std::string address;  // empty when the port gives none
  // Operation name -> soapAction, for operations whose binding gives one.
  std::map<std::string, std::string, std::less<>> soap_actions;
  // The name of every operation of the port's binding.
  std::set<std::string, std::less<>> operations;
};

class WsdlDescription {
 public:
  // Reads the description from `text`. Throws soap::Error naming `location`
  // when the text is not well-formed XML or not a WSDL document.
  static WsdlDescription Parse(std::string_view text, const std::string& location);

  // Loads the description from `location`: an http or https URL fetched
  // through `transport`, a file:// URL or a local file path. Throws
  // soap::Error naming the location when it cannot be loaded.
  static WsdlDescription Load(const std::string& location, HttpTransport& transport);

  // The port `port` of service `service`; null when there is none.
  const WsdlPort* FindPort(std::string_view service, std::string_view port) const;

 private:
  std::map<std::pair<std::string, std::string>, WsdlPort> ports_;  // (service, port)
};

}  // namespace soap
