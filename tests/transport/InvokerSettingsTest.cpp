// Where an invoker sends its calls: URL and service description settings,
// and what happens before anything is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/UrlText.h"
#include "soap/transport/HttpInvoker.h"

namespace {

// Counts requests; a settings change or a query must not make any.
class CountingTransport : public soap::HttpTransport {
 public:
  // The counter belongs to the caller, who can still read it after the transport has been moved
  // into an invoker.
  explicit CountingTransport(int* requests) : requests_(requests) {}
  soap::HttpResponse Post(const std::string&, const std::string&, const std::string&) override {
    ++*requests_;
    // Returns a default response; these tests look only at the count, never at what comes back.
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

// The cases show the scheme is compared without regard to case. A leading space, a missing "://",
// a scheme that only begins with "http", and any scheme other than http or https are all refused.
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
    // A description location is set first so each case can check its fate: an accepted URL clears
    // it, while a refused one leaves it and the empty URL as they were.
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
        // Shown as every URL is, with what may be a password masked.
        EXPECT_STREQ(e.what(), ("Invalid url '" + soap::MaskedUrl(row.url) +
                                "' - only supports 'http' and 'https' schemes")
                                   .c_str());
      }
      // A rejected URL changes nothing.
      EXPECT_EQ(invoker.url(), "");
      EXPECT_EQ(invoker.wsdl_location(), "service.wsdl");
    }
  }
}

// Setting the description location clears the URL, service and port, the reverse of an accepted
// set_url clearing the description.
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

// QueryInterface takes the shared invoker and an interface id. An unknown id gives null, while the
// service's id gives an object usable as MantisConnectPortType. Neither makes a request.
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

// With neither a URL nor a description location set, the call throws soap::Error before the
// transport is reached, so the count stays zero.
TEST(InvokerSettingsTest, CallWithoutEndpointFailsBeforeSending) {
  int requests = 0;
  auto invoker = std::make_shared<soap::HttpInvoker>(std::make_unique<CountingTransport>(&requests));
  const auto port = std::dynamic_pointer_cast<NS_mantisconnect::MantisConnectPortType>(
      soap::HttpInvoker::QueryInterface(invoker, NS_mantisconnect::MantisConnectPortTypeGuid));
  ASSERT_NE(port, nullptr);
  EXPECT_THROW(port->mc_version(), soap::Error);
  EXPECT_EQ(requests, 0);
}

// A port passes its limits to its invoker, its own or the caller's.
TEST(InvokerSettingsTest, PortLimitsAreItsInvokers) {
  // Non-default values, so that limits left at their defaults could not pass the comparisons.
  soap::TransportLimits limits;
  limits.stall_timeout = std::chrono::seconds(7);
  limits.max_response_bytes = 4096;
  // A port made without an invoker starts with default-constructed limits and reports back what
  // set_limits gave it.
  const auto own = NS_mantisconnect::GetServicePort(false, "http://host/endpoint");
  EXPECT_EQ(own->limits(), soap::TransportLimits{});
  own->set_limits(limits);
  EXPECT_EQ(own->limits(), limits);

  soap::HttpInvoker mine;
  // With the caller's invoker, set_limits on the port lands on that invoker, seen through
  // mine.limits().
  const auto borrowed = NS_mantisconnect::GetServicePort(false, "http://host/endpoint", &mine);
  borrowed->set_limits(limits);
  EXPECT_EQ(mine.limits(), limits);
}

struct EnvCase {
  const char* name;
  const char* connect;  // TRACKDESK_CONNECT_TIMEOUT; null: unset
  const char* stall;    // TRACKDESK_STALL_TIMEOUT
  const char* cap;      // TRACKDESK_MAX_RESPONSE_BYTES
  // Expected seconds and bytes when the row is accepted; they are ignored when refused is set.
  long long connect_s, stall_s;
  std::uint64_t cap_bytes;
  const char* refused;  // the variable named in the error; null: accepted
};

TEST(InvokerSettingsTest, LimitsFromTheEnvironment) {
  // Defaults are 30 s, 120 s and 1 GiB. Empty or blank values give the defaults, and surrounding
  // spaces are allowed. A non-number, a negative value, a fraction, a unit suffix, or a value too
  // large for 64 bits is refused.
  const EnvCase cases[] = {
      {"unset_gives_defaults", nullptr, nullptr, nullptr, 30, 120, 1u << 30, nullptr},
      {"empty_gives_defaults", "", " ", "", 30, 120, 1u << 30, nullptr},
      {"values", "5", " 600 ", "65536", 5, 600, 65536, nullptr},
      {"zero_is_no_limit", "0", "0", "0", 0, 0, 0, nullptr},
      {"not_a_number", "soon", nullptr, nullptr, 0, 0, 0, "TRACKDESK_CONNECT_TIMEOUT"},
      {"negative", nullptr, "-1", nullptr, 0, 0, 0, "TRACKDESK_STALL_TIMEOUT"},
      {"fraction", nullptr, "1.5", nullptr, 0, 0, 0, "TRACKDESK_STALL_TIMEOUT"},
      {"unit", nullptr, nullptr, "64M", 0, 0, 0, "TRACKDESK_MAX_RESPONSE_BYTES"},
      {"too_large", nullptr, nullptr, "99999999999999999999", 0, 0, 0,
       "TRACKDESK_MAX_RESPONSE_BYTES"},
  };
  // A null value unsets the variable, so each row sees exactly its three values and nothing left
  // from the row before.
  const auto set = [](const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  for (const EnvCase& row : cases) {
    SCOPED_TRACE(row.name);
    set("TRACKDESK_CONNECT_TIMEOUT", row.connect);
    set("TRACKDESK_STALL_TIMEOUT", row.stall);
    set("TRACKDESK_MAX_RESPONSE_BYTES", row.cap);
    // For a refused row only the variable's name is looked for in the message, not the full
    // wording.
    if (row.refused) {
      try {
        soap::TransportLimits::FromEnvironment();
        ADD_FAILURE() << "accepted";
      } catch (const soap::Error& e) {
        EXPECT_NE(std::string(e.what()).find(row.refused), std::string::npos) << e.what();
      }
    } else {
      const soap::TransportLimits limits = soap::TransportLimits::FromEnvironment();
      EXPECT_EQ(limits.connect_timeout.count(), row.connect_s);
      EXPECT_EQ(limits.stall_timeout.count(), row.stall_s);
      EXPECT_EQ(limits.max_response_bytes, row.cap_bytes);
    }
  }
  // Unsets all three variables so later tests in the same process get the defaults.
  for (const char* name :
       {"TRACKDESK_CONNECT_TIMEOUT", "TRACKDESK_STALL_TIMEOUT", "TRACKDESK_MAX_RESPONSE_BYTES"}) {
    unsetenv(name);
  }
}

}  // namespace
