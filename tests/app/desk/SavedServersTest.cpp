// Where the sign-in's first values come from: the command line, then the
// environment, then the config file's default server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "desk/SavedServers.h"

namespace trackdesk::desk {
namespace {

TEST(SavedServers, FlagsThenEnvironmentThenTheFile) {
  settings::Config config;
  config.path = "/home/a/.config/trackdesk/config.toml";
  config.default_server = "work";
  // Entries list name, endpoint and user first; "home" has no user, which the TRACKDESK_USER
  // fallback case relies on.
  config.servers = {{"work", "https://w/api", "alice", {}, {}, {}, {}}, {"home", "http://h/api", "", {}, {}, {}, {}}};
  settings::Config without_default = config;
  // A copy without a default server covers the case where no source gives anything.
  without_default.default_server.clear();

  // The cases trace the order: a flag beats its variable, which beats the file; TRACKDESK_ENDPOINT
  // drops the default server entirely, while --server brings back its entry; a named entry's own
  // user beats TRACKDESK_USER, but an empty one lets it through; --server together with --endpoint
  // is an error.
  const struct {
    const char* name;
    SignInSources sources;
    const settings::Config* config;
    const char* server;
    const char* endpoint;
    const char* user;
    const char* error;  // part of it; "" for none
  } cases[] = {
      {"the file's default", {}, &config, "work", "https://w/api", "alice", ""},
      {"no default: nothing", {}, &without_default, "", "", "", ""},
      {"TRACKDESK_USER beats the default's user", {.env_user = "bob"}, &config, "work", "https://w/api", "bob", ""},
      {"TRACKDESK_ENDPOINT leaves the file out", {.env_endpoint = "http://e/api"}, &config, "", "http://e/api", "", ""},
      {"both variables", {.env_endpoint = "http://e/api", .env_user = "bob"}, &config, "", "http://e/api", "bob", ""},
      {"--endpoint beats TRACKDESK_ENDPOINT", {.flag_endpoint = "http://f/api", .env_endpoint = "http://e/api"},
       &config, "", "http://f/api", "", ""},
      {"--server beats TRACKDESK_ENDPOINT", {.flag_server = "home", .env_endpoint = "http://e/api"}, &config, "home",
       "http://h/api", "", ""},
      {"a named server's user beats TRACKDESK_USER", {.flag_server = "work", .env_user = "bob"}, &config, "work",
       "https://w/api", "alice", ""},
      {"a named server without a user takes TRACKDESK_USER", {.flag_server = "home", .env_user = "bob"}, &config,
       "home", "http://h/api", "bob", ""},
      {"--user beats everything", {.flag_server = "work", .flag_user = "carol", .env_user = "bob"}, &config, "work",
       "https://w/api", "carol", ""},
      {"an unknown server", {.flag_server = "nope"}, &config, "", "", "",
       "/home/a/.config/trackdesk/config.toml: no server 'nope' (saved: work, home)"},
      {"--server with --endpoint", {.flag_server = "work", .flag_endpoint = "http://f/api"}, &config, "", "", "",
       "exclude each other"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SignInValues values = ResolveSignIn(c.sources, *c.config);
    // Error cases check only that the message contains the expected part; their other fields are
    // not compared.
    if (*c.error != '\0') {
      EXPECT_NE(values.error.find(c.error), std::string::npos) << values.error;
      continue;
    }
    EXPECT_EQ(values.error, "");
    EXPECT_EQ(values.server, c.server);
    EXPECT_EQ(values.endpoint, c.endpoint);
    EXPECT_EQ(values.user, c.user);
  }
}

// A saved server keeps the environment's CA bundle, client certificate and
// HTTP login, and brings its own ca_bundle where the variable is unset.
TEST(SavedServers, ConnectionSettingsOfTheEnvironmentAndTheEntry) {
  // The seventh member is the entry's ca_bundle.
  settings::Server entry{"work", "https://w/api", "alice", {}, {}, {}, "/etc/ssl/company.pem"};
  soap::TransportLimits environment;
  environment.connection.client_certificate = "/home/a/me.pem";
  environment.connection.http_user = "proxyuser";
  struct {
    const char* name;
    const char* variable;  // TRACKDESK_CA_BUNDLE; nullptr: unset
    std::optional<std::string> ca_bundle;
  } cases[] = {
      {"the entry's bundle", nullptr, "/etc/ssl/company.pem"},
      {"the variable beats the entry", "/tmp/other.pem", "/tmp/other.pem"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    soap::TransportLimits from_environment = environment;
    // The variable and the passed limits are set together, so the two never disagree within a
    // case.
    if (c.variable) {
      ::setenv("TRACKDESK_CA_BUNDLE", c.variable, 1);
      from_environment.connection.ca_bundle = c.variable;
    } else {
      ::unsetenv("TRACKDESK_CA_BUNDLE");
    }
    const soap::TransportLimits limits = LimitsFor(entry, from_environment);
    ::unsetenv("TRACKDESK_CA_BUNDLE");
    // The entry's bundle is used only when the variable is unset; the client certificate and HTTP
    // user pass through unchanged in both cases.
    EXPECT_EQ(limits.connection.ca_bundle, c.ca_bundle);
    EXPECT_EQ(limits.connection.client_certificate, std::optional<std::string>("/home/a/me.pem"));
    EXPECT_EQ(limits.connection.http_user, std::optional<std::string>("proxyuser"));
  }
}

TEST(SavedServers, TheDesksFlagsAreReadInBothSpellings) {
  // The space-separated and "=" spellings both work, and --desk does not disturb the flags around
  // it.
  const SignInSources a = SignInSources::FromProcess({"trackdesk", "--desk", "--server", "work", "--user=bob"});
  EXPECT_EQ(a.flag_server, "work");
  EXPECT_EQ(a.flag_user, "bob");
  EXPECT_EQ(a.flag_endpoint, "");
  const SignInSources b = SignInSources::FromProcess({"trackdesk", "--endpoint=http://e/api", "--desk", "--server"});
  EXPECT_EQ(b.flag_endpoint, "http://e/api");
  EXPECT_EQ(b.flag_server, "") << "a flag without its value is not taken";
}

}  // namespace
}  // namespace trackdesk::desk
