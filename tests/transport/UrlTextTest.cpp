// A password written into a URL is never shown: not by MaskedUrl, not in
// the message or url() of an error.
#include <gtest/gtest.h>

#include <string>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "soap/UrlText.h"
#include "support/LoopbackServer.h"

namespace {

TEST(UrlTextTest, PasswordIsMaskedAndNothingElse) {
  const struct {
    const char* url;
    const char* shown;
  } cases[] = {
      {"http://user:secret@host/x", "http://user:***@host/x"},
      {"https://user:secret@host:8443/a/b?c=d#e", "https://user:***@host:8443/a/b?c=d#e"},
      {"http://user:s@cr:et@host/", "http://user:***@host/"},          // @ and : in the password
      {"http://user:pa/ss@host/", "http://user:***@host/"},            // a / left unencoded
      {"http://user:pa%40ss@[::1]:80/", "http://user:***@[::1]:80/"},  // encoded, IPv6 host
      {"user:secret@host/x", "user:***@host/x"},                       // no scheme
      {"mailto:someone@host", "mailto:***@host"},  // could be a password: masked
      {"ftp://user:secret@host", "ftp://user:***@host"},
      // Nothing to mask.
      {"http://user@host/x", "http://user@host/x"},
      {"http://user:@host/x", "http://user:@host/x"},
      {"http://host:8080/a@b", "http://host:8080/a@b"},
      {"http://host/a:b@c", "http://host/a:b@c"},
      {"http://127.0.0.1:80/x", "http://127.0.0.1:80/x"},
      {"", ""},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(soap::MaskedUrl(row.url), row.shown) << row.url;
  }
}

// Each kind of error that names a URL: refused, an HTTP error status, a
// scheme that is not http.
TEST(UrlTextTest, ErrorsNeverShowThePassword) {
  testsupport::LoopbackServer server;
  server.Respond(testsupport::Reply(502, "Bad Gateway", "text/plain", "down"));
  const std::string port = std::to_string(server.port());
  const std::string refused_port = std::to_string(testsupport::UnusedPort());
  const struct {
    const char* name;
    std::string url;
    std::string shown;
  } cases[] = {
      {"refused", "http://alice:hunter2@127.0.0.1:" + refused_port + "/x",
       "http://alice:***@127.0.0.1:" + refused_port + "/x"},
      {"http_status", "http://alice:hunter2@127.0.0.1:" + port + "/x",
       "http://alice:***@127.0.0.1:" + port + "/x"},
      {"bad_scheme", "ftp://alice:hunter2@127.0.0.1/x", "ftp://alice:***@127.0.0.1/x"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    try {
      NS_mantisconnect::GetServicePort(false, row.url)->mc_version();
      ADD_FAILURE() << "no exception";
    } catch (const soap::Error& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
      EXPECT_NE(message.find(row.shown), std::string::npos) << message;
      if (const auto* t = dynamic_cast<const soap::TransportError*>(&e)) {
        EXPECT_EQ(t->url(), row.shown);
      }
      if (const auto* h = dynamic_cast<const soap::HttpError*>(&e)) {
        EXPECT_EQ(h->url(), row.shown);
      }
      if (const auto* i = dynamic_cast<const soap::InvalidUrlError*>(&e)) {
        EXPECT_EQ(i->url(), row.shown);
      }
    }
  }
}

}  // namespace
