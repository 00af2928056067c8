// Where an invoker sends its calls: URL and service description settings,
// and what happens before anything is sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/transport/HttpInvoker.h"

namespace {

// Counts requests; a settings change or a query must not make any.
class CountingTransport : public soap::HttpTransport {
 public:
  explicit CountingTransport(int* requests) : requests_(requests) {}
  soap::HttpResponse Post(const std::string&, const std::string&, const std::string&) override {
    ++*requests_;
    return {};
  }
  soap::HttpResponse Get(const std::string&) override {
    ++*requests_;
    return {};
  }

 private:
  int* requests_;
};

struct UrlCase {
  const char* url;
  bool accepted;
};

TEST(InvokerSettingsTest, UrlMustBeHttpOrHttps) {
  const UrlCase cases[] = {
      {"http://host/x.php", true},
      {"HTTPS://host:8443/p?q=1", true},
      {"hTtP://127.0.0.1", true},
      {"ftp://x", false},
      {"file:///etc/hosts", false},
      {"localhost:8080/x", false},
      {"//host/path", false},
      {"mailto:someone@host", false},
      {"httpx://host", false},
      {" http://host", false},
      {"http", false},
  };
  for (const UrlCase& row : cases) {
    SCOPED_TRACE(row.url);
    soap::HttpInvoker invoker;
    invoker.set_wsdl_location("service.wsdl");
    if (row.accepted) {
      invoker.set_url(row.url);
      EXPECT_EQ(invoker.url(), row.url);
      EXPECT_EQ(invoker.wsdl_location(), "");
    } else {
      try {
        invoker.set_url(row.url);
        ADD_FAILURE() << "accepted";
      } catch (const soap::Error& e) {
        EXPECT_STREQ(e.what(), ("Invalid url '" + std::string(row.url) +
                                "' - only supports 'http' and 'https' schemes")
                                   .c_str());
      }
      // A rejected URL changes nothing.
      EXPECT_EQ(invoker.url(), "");
      EXPECT_EQ(invoker.wsdl_location(), "service.wsdl");
    }
  }
}

TEST(InvokerSettingsTest, WsdlLocationReplacesUrlServiceAndPort) {
  soap::HttpInvoker invoker;
  invoker.set_url("http://host/endpoint");
  invoker.set_service("S");
  invoker.set_port("P");
  invoker.set_wsdl_location("http://host/endpoint?wsdl");
  EXPECT_EQ(invoker.wsdl_location(), "http://host/endpoint?wsdl");
  EXPECT_EQ(invoker.url(), "");
  EXPECT_EQ(invoker.service(), "");
  EXPECT_EQ(invoker.port(), "");

  invoker.set_url("");  // an empty URL leaves the description in place
  EXPECT_EQ(invoker.wsdl_location(), "http://host/endpoint?wsdl");
}

TEST(InvokerSettingsTest, QueryGivesAProxyAndSendsNothing) {
  int requests = 0;
  auto invoker = std::make_shared<soap::HttpInvoker>(std::make_unique<CountingTransport>(&requests));
  invoker->set_url("http://host/endpoint");
  EXPECT_EQ(soap::HttpInvoker::QueryInterface(invoker, "{00000000-0000-0000-0000-000000000000}"),
            nullptr);
  const auto proxy = std::dynamic_pointer_cast<NS_mantisconnect::MantisConnectPortType>(
      soap::HttpInvoker::QueryInterface(invoker, NS_mantisconnect::MantisConnectPortTypeGuid));
  EXPECT_NE(proxy, nullptr);
  EXPECT_EQ(requests, 0);
}

TEST(InvokerSettingsTest, CallWithoutEndpointFailsBeforeSending) {
  int requests = 0;
  auto invoker = std::make_shared<soap::HttpInvoker>(std::make_unique<CountingTransport>(&requests));
  const auto port = std::dynamic_pointer_cast<NS_mantisconnect::MantisConnectPortType>(
      soap::HttpInvoker::QueryInterface(invoker, NS_mantisconnect::MantisConnectPortTypeGuid));
  ASSERT_NE(port, nullptr);
  EXPECT_THROW(port->mc_version(), soap::Error);
  EXPECT_EQ(requests, 0);
}

}  // namespace
