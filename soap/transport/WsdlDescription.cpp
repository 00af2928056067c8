/*
 * Reduces a WSDL 1.1 document, read with pugixml, to a map keyed by (service name, port name).
 * Load fetches http and https locations through HttpTransport or reads a file, turns each failure
 * into soap::Error, and passes the text to Parse. Parse checks that the root is wsdl:definitions.
 * It first reads every binding into a WsdlPort of operations and SOAP actions, then gives each
 * service port a copy of its binding's entry plus the soap:address location. Names match by
 * namespace URI, resolved through xmlns declarations on ancestors, so any prefix works.
 */
#include "soap/transport/WsdlDescription.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "soap/AsciiText.h"
#include "soap/Errors.h"
#include "soap/UrlText.h"
#include "soap/transport/HttpTransport.h"

namespace soap {
namespace {

constexpr std::string_view kWsdlNs = "http://schemas.xmlsoap.org/wsdl/";
constexpr std::string_view kSoap11BindingNs = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr std::string_view kSoap12BindingNs = "http://schemas.xmlsoap.org/wsdl/soap12/";

// "tns:Foo" gives "Foo"; a name without a prefix is returned whole.
std::string_view LocalName(std::string_view qname) {
  const auto colon = qname.find(':');
  return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// The namespace bound to the prefix of `qname` in scope at `node`.
std::string_view NamespaceOf(pugi::xml_node node, std::string_view qname) {
  // Prefix "soap" looks for "xmlns:soap", no prefix for "xmlns". The nearest element declaring it
  // wins. An undeclared prefix gives an empty view, which matches none of the namespaces above.
  const auto colon = qname.find(':');
  std::string declaration = "xmlns";
  if (colon != std::string_view::npos) {
    declaration += ':';
    declaration += qname.substr(0, colon);
  }
  for (pugi::xml_node n = node; n.type() == pugi::node_element; n = n.parent()) {
    if (const pugi::xml_attribute a = n.attribute(declaration.c_str())) return a.value();
  }
  return {};
}

bool Is(pugi::xml_node node, std::string_view ns, std::string_view local) {
  const std::string_view name = node.name();
  return node.type() == pugi::node_element && LocalName(name) == local &&
         NamespaceOf(node, name) == ns;
}

bool IsSoapBinding(pugi::xml_node node, std::string_view local) {
  return Is(node, kSoap11BindingNs, local) || Is(node, kSoap12BindingNs, local);
}

// The operations and SOAP actions of a binding (the port's address is left empty).
WsdlPort ReadBinding(pugi::xml_node binding) {
  WsdlPort port;
  // Only the first SOAP operation child is read, even when it has no soapAction. A repeated
  // operation name keeps its first action.
  for (pugi::xml_node op : binding.children()) {
    if (!Is(op, kWsdlNs, "operation")) continue;
    port.operations.emplace(op.attribute("name").value());
    for (pugi::xml_node soap_op : op.children()) {
      if (!IsSoapBinding(soap_op, "operation")) continue;
      if (const pugi::xml_attribute action = soap_op.attribute("soapAction")) {
        port.soap_actions.emplace(op.attribute("name").value(), action.value());
      }
      break;
    }
  }
  return port;
}

// The system's text of a transport failure, without the URL and action
// that TransportError appends.
std::string TransportText(const TransportError& e) {
  // What remains is the failure text alone, since LoadFailed already names the masked location.
  // The tail is removed only when the message really ends with it.
  std::string text = e.what();
  const std::string tail = " - URL:" + e.url() + " - SOAPAction:" + e.soap_action();
  if (text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0) {
    text.resize(text.size() - tail.size());
  }
  return text;
}

[[noreturn]] void LoadFailed(const std::string& location, const std::string& why) {
  throw Error("Unable to load WSDL '" + MaskedUrl(location) + "': " + why);
}

std::string ReadFile(const std::string& location, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) LoadFailed(location, std::strerror(errno));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching end of file is normal here; bad() reports a read error.
  if (in.bad()) LoadFailed(location, std::strerror(errno));
  return text;
}

}  // namespace

WsdlDescription WsdlDescription::Parse(std::string_view text, const std::string& location) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    throw Error("Unable to read WSDL '" + MaskedUrl(location) + "': " + parsed.description() +
                " at offset " + std::to_string(parsed.offset));
  }
  const pugi::xml_node root = doc.document_element();
  // An empty document has no element, so this fails with an empty name.
  if (!Is(root, kWsdlNs, "definitions")) {
    throw Error("WSDL '" + MaskedUrl(location) + "' is not a service description: found document element '" +
                root.name() + "'");
  }

  // std::less<> lets the string_view from LocalName be looked up without building a string. A
  // repeated binding name keeps the first.
  std::map<std::string, WsdlPort, std::less<>> bindings;
  for (pugi::xml_node binding : root.children()) {
    if (Is(binding, kWsdlNs, "binding")) {
      bindings.emplace(binding.attribute("name").value(), ReadBinding(binding));
    }
  }

  WsdlDescription description;
  for (pugi::xml_node service : root.children()) {
    if (!Is(service, kWsdlNs, "service")) continue;
    for (pugi::xml_node port : service.children()) {
      if (!Is(port, kWsdlNs, "port")) continue;
      // Bindings of this document share its target namespace, so the local
      // part of the port's binding name identifies it.
      const auto binding = bindings.find(LocalName(port.attribute("binding").value()));
      // Copied, since several ports may share one binding. A port naming no known binding gets no
      // operations.
      WsdlPort info = binding != bindings.end() ? binding->second : WsdlPort{};
      for (pugi::xml_node address : port.children()) {
        if (IsSoapBinding(address, "address")) {
          info.address = address.attribute("location").value();
          break;
        }
      }
      // A repeated (service, port) pair keeps the first port.
      description.ports_.emplace(
          std::make_pair(std::string(service.attribute("name").value()),
                         std::string(port.attribute("name").value())),
          std::move(info));
    }
  }
  return description;
}

WsdlDescription WsdlDescription::Load(const std::string& location, HttpTransport& transport) {
  // Schemes are matched without regard to case; anything else is a file path.
  if (StartsWithNoCase(location, "http://") || StartsWithNoCase(location, "https://")) {
    HttpResponse response;
    try {
      response = transport.Get(location);
    } catch (const TransportError& e) {
      // LoadFailed throws, so response is read only after a successful Get.
      LoadFailed(location, TransportText(e));
    }
    // Any status outside 2xx fails with, for example, "Not Found (404)".
    if (response.status < 200 || response.status > 299) {
      LoadFailed(location, response.reason + " (" + std::to_string(response.status) + ")");
    }
    return Parse(response.body, location);
  }
  std::string path = location;
  if (StartsWithNoCase(path, "file://")) path.erase(0, 7);
  return Parse(ReadFile(location, path), location);
}

const WsdlPort* WsdlDescription::FindPort(std::string_view service, std::string_view port) const {
  const auto found = ports_.find(std::make_pair(std::string(service), std::string(port)));
  return found == ports_.end() ? nullptr : &found->second;
}

}  // namespace soap
