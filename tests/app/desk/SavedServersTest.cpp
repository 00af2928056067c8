// Where the sign-in's first values come from: the command line, then the
// environment, then the config file's default server.
#include <gtest/gtest.h>

#include <string>

#include "desk/SavedServers.h"

namespace trackdesk::desk {
namespace {

TEST(SavedServers, FlagsThenEnvironmentThenTheFile) {
  settings::Config config;
  config.path = "/home/a/.config/trackdesk/config.toml";
  config.default_server = "work";
  config.servers = {{"work", "https://w/api", "alice", {}, {}, {}, {}}, {"home", "http://h/api", "", {}, {}, {}, {}}};
  settings::Config without_default = config;
  without_default.default_server.clear();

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

TEST(SavedServers, TheDesksFlagsAreReadInBothSpellings) {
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
