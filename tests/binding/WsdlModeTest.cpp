// Ports in WSDL mode: the endpoint and SOAP actions come from a service
// description fetched over HTTP or read from a file at the first call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "support/LoopbackServer.h"

namespace {

using NS_mantisconnect::GetServicePort;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::Reply;

// Builds service descriptions from a template with decoy services, ports and bindings, and serves
// them from a LoopbackServer or a temp file. The tests check that a WSDL-mode port takes its
// endpoint and each operation's SOAPAction from the named service and port at the first call, and
// falls back to the default action. Serve installs a responder that answers a GET with the
// description and a POST with an mc_version or mc_enum_get reply. A failing description must raise
// soap::Error naming the location and send no POST. The same port must then succeed once a good
// description is served, so a failed load is retried on the next call.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so placeholders inside a replacement are left for
  // later Replace calls rather than rescanned.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// How a description spells its elements.
struct Dialect {
  // Includes the trailing colon, as in "wsdl:", so it can be pasted before element names.
  const char* wsdl_prefix;  // "" when the WSDL namespace is the default one
  const char* soap_prefix;
  const char* soap_ns;
};
constexpr Dialect kSoap11{"", "soap", "http://schemas.xmlsoap.org/wsdl/soap/"};
// Differs from kSoap11 in both the WSDL prefix and the SOAP binding namespace, so element lookups
// must go by namespace rather than by prefix.
constexpr Dialect kSoap12{"wsdl:", "soap12", "http://schemas.xmlsoap.org/wsdl/soap12/"};

struct Shape {
  Dialect dialect = kSoap11;
  std::string service = "MantisConnect";
  std::string port = "MantisConnectPort";
  // Holds {s} and {endpoint} placeholders of its own, which expand only because {address} is
  // substituted first.
  std::string address = "<{s}:address location=\"{endpoint}\"/>";  // inside the port
};

// A description with decoys: a service of another name and a port of
// another name carry other addresses and actions.
std::string Description(const Shape& shape, const std::string& endpoint) {
  // Decoys: the "Archive" service has a port with the right name but a mirror address, and the
  // right service also has a "MantisConnectPortOld" port. OldBinding gives a different mc_version
  // action. Only a match on both service and port name yields the test endpoint, and mc_enum_get
  // has no soapAction.
  std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<{w}definitions xmlns{wx}="http://schemas.xmlsoap.org/wsdl/" xmlns:{s}="{sns}"
    xmlns:tns="http://localhost/mantisconnect" targetNamespace="http://localhost/mantisconnect">
  <{w}binding name="OldBinding" type="tns:MantisConnectPortType">
    <{w}operation name="mc_version"><{s}:operation soapAction="urn:old#mc_version"/></{w}operation>
  </{w}binding>
  <{w}service name="Archive">
    <{w}port name="MantisConnectPort" binding="tns:OldBinding">
      <{s}:address location="http://mirror.invalid/soap"/>
    </{w}port>
  </{w}service>
  <{w}binding name="MantisConnectBinding" type="tns:MantisConnectPortType">
    <{s}:binding style="rpc" transport="http://schemas.xmlsoap.org/soap/http"/>
    <{w}operation name="mc_version">
      <{s}:operation soapAction="urn:tracker#mc_version" style="rpc"/>
    </{w}operation>
    <{w}operation name="mc_enum_get"/>
  </{w}binding>
  <{w}service name="{service}">
    <{w}port name="MantisConnectPortOld" binding="tns:OldBinding">
      <{s}:address location="http://mirror.invalid/old"/>
    </{w}port>
    <{w}port name="{port}" binding="tns:MantisConnectBinding">
      {address}
    </{w}port>
  </{w}service>
</{w}definitions>
)";
  const std::string w = shape.dialect.wsdl_prefix;
  // Must come before the {endpoint} and {s} replacements, since the inserted address carries both.
  text = Replace(text, "{address}", shape.address);
  text = Replace(text, "{service}", shape.service);
  text = Replace(text, "{port}", shape.port);
  text = Replace(text, "{endpoint}", endpoint);
  // Builds the namespace declaration's suffix: "wsdl:" becomes ":wsdl", giving xmlns:wsdl=..., and
  // an empty prefix gives the default xmlns=....
  text = Replace(text, "{wx}", w.empty() ? "" : ":" + w.substr(0, w.size() - 1));
  text = Replace(text, "{w}", w);
  text = Replace(text, "{sns}", shape.dialect.soap_ns);
  text = Replace(text, "{s}", shape.dialect.soap_prefix);
  return text;
}

// The server gives `description` to a GET and answers the two operations
// the tests call.
void Serve(LoopbackServer& server, CannedResponse description) {
  // The description is captured by value, so the responder keeps it after Serve returns.
  server.Respond([description](const RecordedRequest& request) {
    if (request.method == "GET") return description;
    // Any POST that does not name mc_version with a trailing space gets the mc_enum_get reply.
    const bool version = request.body.find(":mc_version ") != std::string::npos;
    return Reply(200, "OK", "text/xml",
                 testsupport::ReturnResponse(
                     version ? "mc_version" : "mc_enum_get",
                     version ? "<return xsi:type=\"xsd:string\">1.2.3</return>"
                             : "<return xsi:type=\"xsd:string\">10:new,20:feedback</return>"));
  });
}

int Count(const std::vector<RecordedRequest>& requests, std::string_view method) {
  int n = 0;
  // The comparison adds 1 for each request whose method matches.
  for (const RecordedRequest& r : requests) n += r.method == method;
  return n;
}

class TempFile {
 public:
  TempFile(const std::string& name, const std::string& content)
      : path_(testing::TempDir() + "wsdl-" + std::to_string(getpid()) + "-" + name) {
    // The temporary stream is closed at the end of this statement, so the whole file exists before
    // any port reads it.
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

enum class Source { Http, File, FileUrl };

struct SourceCase {
  const char* name;
  Source source;
  Dialect dialect;
};

TEST(WsdlModeTest, EndpointAndActionsComeFromTheDescription) {
  const SourceCase cases[] = {
      {"http_soap11", Source::Http, kSoap11},
      {"http_soap12_prefixed", Source::Http, kSoap12},
      {"file_soap11", Source::File, kSoap11},
      {"file_url_soap12", Source::FileUrl, kSoap12},
  };
  for (const SourceCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    Shape shape;
    shape.dialect = row.dialect;
    // The endpoint is always on the loopback server, so POSTs arrive there even when the
    // description comes from a file.
    const std::string description = Description(shape, server.url("/tracker/soap.php"));
    Serve(server, Reply(200, "OK", "text/xml", description));
    // Written for every row, but read only by the file-based rows.
    const TempFile file(std::string(row.name) + ".wsdl", description);
    const std::string location = row.source == Source::Http   ? server.url("/svc?wsdl")
                                 : row.source == Source::File ? file.path()
                                                              : "file://" + file.path();

    const auto port = GetServicePort(true, location);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->mc_version(), "1.2.3");
    RecordedRequest call = server.last_request();
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(call.target, "/tracker/soap.php");
    // The header value arrives in double quotes, and it is the action of MantisConnectBinding, not
    // OldBinding's "urn:old#mc_version".
    EXPECT_EQ(call.Header("SOAPAction"), "\"urn:tracker#mc_version\"");

    // An operation the binding gives no action for travels with the default one.
    EXPECT_EQ(port->mc_enum_get("u", "p", "status"), "10:new,20:feedback");
    call = server.last_request();
    EXPECT_EQ(call.target, "/tracker/soap.php");
    // The default action with the operation name in place of %operationName%.
    EXPECT_EQ(call.Header("SOAPAction"),
              "\"http://localhost/demo/api/soap/mantisconnect.php/mc_enum_get\"");

    // The description is loaded once, at the first call.
    const auto requests = server.requests();
    EXPECT_EQ(Count(requests, "POST"), 2);
    // Two calls but at most one GET: the description is fetched once and kept for later calls, and
    // file sources cause no GET.
    EXPECT_EQ(Count(requests, "GET"), row.source == Source::Http ? 1 : 0);
    if (row.source == Source::Http) {
      // The GET comes first, because the description is loaded before the first POST.
      EXPECT_EQ(requests.front().target, "/svc?wsdl");
    }
  }
}

struct BadDescriptionCase {
  const char* name;
  std::function<CannedResponse(const std::string& endpoint)> served;
  std::string message;  // "{loc}" stands for the description's location
  // Parser error text after the colon is not fixed, so those rows match by prefix.
  bool exact = true;    // false: `message` is the beginning
};

CannedResponse Xml(const Shape& shape, const std::string& endpoint) {
  return Reply(200, "OK", "text/xml", Description(shape, endpoint));
}

TEST(WsdlModeTest, UnusableDescriptionFailsTheCallAndIsRetried) {
  const std::string no_endpoint =
      "Unable to retrieve the URL endpoint for Service/Port 'MantisConnect'/'MantisConnectPort' "
      "from WSDL '{loc}'";
  // Each Shape starts from the defaults and changes one thing.
  Shape other_service, other_port, no_address, http_address, ftp_address;
  other_service.service = "Elsewhere";
  other_port.port = "MantisConnectPort2";
  // The port then has no address element at all.
  no_address.address = "";
  // An HTTP-binding address is not a SOAP address, so it counts as no endpoint.
  http_address.address =
      "<http:address xmlns:http=\"http://schemas.xmlsoap.org/wsdl/http/\" location=\"{endpoint}\"/>";
  // An endpoint with an ftp scheme is rejected with the same message the factory gives for a bad
  // URL.
  ftp_address.address = "<{s}:address location=\"ftp://host/soap\"/>";

  const BadDescriptionCase cases[] = {
      {"service_missing", [&](const std::string& e) { return Xml(other_service, e); }, no_endpoint},
      {"port_missing", [&](const std::string& e) { return Xml(other_port, e); }, no_endpoint},
      {"port_without_address", [&](const std::string& e) { return Xml(no_address, e); },
       no_endpoint},
      {"address_not_soap", [&](const std::string& e) { return Xml(http_address, e); }, no_endpoint},
      {"address_not_web", [&](const std::string& e) { return Xml(ftp_address, e); },
       "Invalid url 'ftp://host/soap' - only supports 'http' and 'https' schemes"},
      {"description_not_found",
       [](const std::string&) { return Reply(404, "Not Found", "text/html", "<html/>"); },
       "Unable to load WSDL '{loc}': Not Found (404)"},
      {"not_xml",
       [](const std::string&) { return Reply(200, "OK", "text/xml", "<definitions><service>"); },
       "Unable to read WSDL '{loc}': ", false},
      {"empty", [](const std::string&) { return Reply(200, "OK", "text/xml", ""); },
       "Unable to read WSDL '{loc}': ", false},
      {"not_wsdl",
       [](const std::string&) { return Reply(200, "OK", "text/html; charset=utf-8", "<html/>"); },
       "WSDL '{loc}' is not a service description: found document element 'html'"},
      {"definitions_of_another_namespace",
       [](const std::string&) {
         // The right element name in a foreign namespace is still rejected, so the check covers
         // the namespace as well as the name.
         return Reply(200, "OK", "text/xml", "<definitions xmlns=\"urn:not-wsdl\"/>");
       },
       "WSDL '{loc}' is not a service description: found document element 'definitions'"},
  };
  for (const BadDescriptionCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    const std::string endpoint = server.url("/tracker/soap.php");
    const std::string location = server.url("/svc?wsdl");
    Serve(server, row.served(endpoint));
    const auto port = GetServicePort(true, location);
    ASSERT_NE(port, nullptr);
    try {
      port->mc_version();
      ADD_FAILURE() << "no exception";
    } catch (const soap::Error& e) {
      const std::string expected = Replace(row.message, "{loc}", location);
      if (row.exact) {
        EXPECT_EQ(e.what(), expected);
      } else {
        EXPECT_TRUE(std::string(e.what()).starts_with(expected)) << e.what();
      }
    }
    // No POST was sent: the failure happens while loading, before any operation goes out.
    EXPECT_EQ(Count(server.requests(), "POST"), 0);

    // Once the description is fixed, the same port works.
    Serve(server, Xml(Shape{}, endpoint));
    EXPECT_EQ(port->mc_version(), "1.2.3");
  }
}

TEST(WsdlModeTest, UnreadableLocationIsNamed) {
  // The directory does not exist, so the file cannot be opened.
  const std::string missing_file = testing::TempDir() + "no-such-dir/tracker.wsdl";
  const std::string unreachable =
      "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/svc?wsdl";
  const struct {
    const char* name;
    std::string location;
    const char* reason;  // part of the system's text
  } cases[] = {
      {"missing_file", missing_file, "No such file or directory"},
      {"unreachable_host", unreachable, "connect"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto port = GetServicePort(true, row.location);
    try {
      port->mc_version();
      ADD_FAILURE() << "no exception";
    } catch (const soap::Error& e) {
      const std::string message = e.what();
      const std::string prefix = "Unable to load WSDL '" + row.location + "': ";
      EXPECT_TRUE(message.starts_with(prefix)) << message;
      // The reason is searched for only after the prefix, so it must appear in the system's part
      // of the text.
      EXPECT_NE(message.find(row.reason, prefix.size()), std::string::npos) << message;
      // The message reports the load failure and says nothing of SOAP actions.
      EXPECT_EQ(message.find("SOAPAction"), std::string::npos) << message;
    }
  }
}

}  // namespace
