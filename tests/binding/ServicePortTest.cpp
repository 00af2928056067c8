// The port factory: where a port's calls go, what configuration rejects,
// and who keeps the invoker alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/transport/HttpInvoker.h"
#include "support/LoopbackServer.h"

namespace {

using NS_mantisconnect::GetServicePort;
using soap::HttpInvoker;

// Checks GetServicePort, the factory for ports. Given a caller's invoker, it writes either an
// endpoint URL, or a description location with service "MantisConnect" and port
// "MantisConnectPort", into that invoker and clears the other mode's setting. Given none, it
// creates an invoker whose lifetime follows the returned shared port. A URL with a bad scheme
// throws inside the factory and leaves a caller's invoker untouched. A bad description location
// fails only at the first operation, and no connection is made before then. HttpInvoker::LiveCount
// is compared with a snapshot to observe ownership. An empty address in an AddressCase selects the
// default.
struct AddressCase {
  const char* name;
  bool use_wsdl;
  std::string address;
  std::string expected;  // the URL, or the description's location
};

TEST(ServicePortTest, ConfiguresTheCallersInvoker) {
  // Empty addresses must resolve to DefaultEndpointURL or DefaultWSDLLocation, depending on the
  // mode.
  const AddressCase cases[] = {
      {"url_default", false, "", std::string(NS_mantisconnect::DefaultEndpointURL)},
      {"url_given", false, "https://tracker.example/api/soap/mantisconnect.php",
       "https://tracker.example/api/soap/mantisconnect.php"},
      {"wsdl_default", true, "", std::string(NS_mantisconnect::DefaultWSDLLocation)},
      {"wsdl_file", true, "/srv/descriptions/tracker.wsdl", "/srv/descriptions/tracker.wsdl"},
  };
  for (const AddressCase& row : cases) {
    SCOPED_TRACE(row.name);
    HttpInvoker invoker;
    // Settings of the other mode, which the factory must replace.
    if (row.use_wsdl) {
      invoker.set_url("http://old.example/endpoint");
    } else {
      invoker.set_wsdl_location("old.wsdl");
    }
    // The caller keeps ownership of invoker; the port is only configured to use it.
    const auto port = GetServicePort(row.use_wsdl, row.address, &invoker);
    ASSERT_NE(port, nullptr);
    if (row.use_wsdl) {
      EXPECT_EQ(invoker.wsdl_location(), row.expected);
      EXPECT_EQ(invoker.service(), "MantisConnect");
      EXPECT_EQ(invoker.port(), "MantisConnectPort");
      // Switching to WSDL mode must blank the URL set just above, and the URL branch must blank
      // the old location.
      EXPECT_EQ(invoker.url(), "");
    } else {
      EXPECT_EQ(invoker.url(), row.expected);
      EXPECT_EQ(invoker.wsdl_location(), "");
    }
  }
}

TEST(ServicePortTest, BadSchemeFailsWhileConfiguring) {
  // A snapshot rather than zero, since other tests' invokers may still be alive.
  const long before = HttpInvoker::LiveCount();
  const std::string message = "Invalid url 'ftp://x' - only supports 'http' and 'https' schemes";
  try {
    // No invoker is passed, so the factory makes one; the throw must not leave it alive.
    GetServicePort(false, "ftp://x");
    ADD_FAILURE() << "no exception";
  } catch (const soap::Error& e) {
    EXPECT_EQ(e.what(), message);
  }
  EXPECT_EQ(HttpInvoker::LiveCount(), before);  // the factory's invoker is gone

  HttpInvoker invoker;
  invoker.set_url("http://kept.example/");
  try {
    // The scheme is rejected before anything is written, so the caller's earlier URL survives.
    GetServicePort(false, "ftp://x", &invoker);
    ADD_FAILURE() << "no exception";
  } catch (const soap::Error& e) {
    EXPECT_EQ(e.what(), message);
  }
  EXPECT_EQ(invoker.url(), "http://kept.example/");
}

TEST(ServicePortTest, BadDescriptionLocationFailsAtTheFirstCall) {
  // WSDL mode accepts any location at construction; the error surfaces at the first call and
  // quotes the location.
  const auto port = GetServicePort(true, "ftp://x/tracker.wsdl");
  ASSERT_NE(port, nullptr);
  try {
    port->mc_version();
    FAIL() << "no exception";
  } catch (const soap::Error& e) {
    EXPECT_NE(std::string(e.what()).find("'ftp://x/tracker.wsdl'"), std::string::npos) << e.what();
  }
}

TEST(ServicePortTest, NothingIsSentBeforeTheFirstCall) {
  testsupport::LoopbackServer server;
  // Neither mode connects or fetches the description while building the port, so the server sees
  // no connection at all.
  const auto url_port = GetServicePort(false, server.url());
  const auto wsdl_port = GetServicePort(true, server.url("/svc?wsdl"));
  ASSERT_NE(url_port, nullptr);
  ASSERT_NE(wsdl_port, nullptr);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(server.connections_accepted(), 0);
}

TEST(ServicePortTest, LastPortReferenceDestroysTheFactorysInvoker) {
  const long before = HttpInvoker::LiveCount();
  auto port = GetServicePort();
  EXPECT_EQ(HttpInvoker::LiveCount(), before + 1);
  // The copy shares ownership: the factory's invoker stays alive until the last copy is reset.
  auto copy = port;
  port.reset();
  EXPECT_EQ(HttpInvoker::LiveCount(), before + 1);
  copy.reset();
  EXPECT_EQ(HttpInvoker::LiveCount(), before);
}

TEST(ServicePortTest, CallersInvokerOutlivesItsPorts) {
  const long before = HttpInvoker::LiveCount();
  {
    HttpInvoker invoker;
    auto first = GetServicePort(false, "", &invoker);
    // Both ports configure the same invoker, so the later call's URL wins; resetting the ports
    // does not destroy it.
    auto second = GetServicePort(false, "http://other.example/soap", &invoker);
    first.reset();
    second.reset();
    EXPECT_EQ(HttpInvoker::LiveCount(), before + 1);
    EXPECT_EQ(invoker.url(), "http://other.example/soap");
  }
  // The invoker dies with its scope, not with the ports.
  EXPECT_EQ(HttpInvoker::LiveCount(), before);
}

}  // namespace
