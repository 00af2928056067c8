// Saved servers from the shell: which of flags, environment and file wins,
// and a faulty file stops the tool before anything is sent.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>
#include <vector>

#include "CliFixture.h"

namespace {

using clitest::CliOptions;
using clitest::CliResult;
using clitest::RunCli;

// Port 1 on the local host, where a call is expected to fail; in these cases that shows as status
// 3.
constexpr const char* kDead = "http://127.0.0.1:1/demo/api/soap/mantisconnect.php";

// Each test gets its own config home under the temporary folder, with a trackdesk folder, and
// TearDown removes it.
class SavedServerTest : public clitest::CliTest {
 protected:
  void SetUp() override {
    clitest::CliTest::SetUp();
    // The process id keeps test processes that run at the same time from sharing a folder.
    home_ = std::filesystem::temp_directory_path() / ("trackdesk-saved-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_ / "trackdesk");
  }
  void TearDown() override {
    std::filesystem::remove_all(home_);
    clitest::CliTest::TearDown();
  }

  // The temporary ofstream replaces config.toml and closes at the end of the statement, so the
  // file is complete before the tool runs.
  void WriteConfig(const std::string& text) const { std::ofstream(home_ / "trackdesk" / "config.toml") << text; }

  // The tool with the config folder and no keyring: the password only from
  // the environment.
  CliOptions Bare() const {
    // XDG_CONFIG_HOME points the tool at home_/trackdesk/config.toml.
    CliOptions o;
    o.env = {{"XDG_CONFIG_HOME", home_.string()},
             {"DBUS_SESSION_BUS_ADDRESS", ""},
             {"XDG_RUNTIME_DIR", ""},
             {"TRACKDESK_PASSWORD", e2e::kDeveloper.password}};
    return o;
  }

  // `mc_issue_exists --issue_id 12938` after `settings`, with `env` over Bare().
  CliResult IssueExists(std::vector<std::string> settings, const std::map<std::string, std::string>& env) const {
    CliOptions o = Bare();
    // Entries in `env` replace those of Bare().
    for (const auto& [k, v] : env) o.env[k] = v;
    // `settings` is taken by value, so appending the operation leaves the caller's vector
    // unchanged.
    settings.insert(settings.end(), {"mc_issue_exists", "--issue_id", "12938"});
    return RunCli(settings, o);
  }

  std::filesystem::path home_;
};

// Status 0 is success, 2 a usage error, 3 the dead endpoint or a response over the size cap, and 5
// a fault from the service.
TEST_F(SavedServerTest, FlagsThenEnvironmentThenFileAndANamedServerCountsAsAFlag) {
  // The capped entry allows 64 response bytes, too few for this answer, so calls through it end
  // with status 3.
  WriteConfig("default = \"good\"\n"
              "[servers.good]\nendpoint = \"" + endpoint() + "\"\nuser = \"username\"\n"
              "[servers.dead]\nendpoint = \"" + kDead + "\"\nuser = \"username\"\n"
              "[servers.capped]\nendpoint = \"" + endpoint() + "\"\nuser = \"username\"\nmax_response_bytes = 64\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    // For the dead endpoint without a user, the status is 2, not 3: the default entry's user is
    // dropped as well, so the call is refused before it is sent.
    int status;
  } cases[] = {
      {"the default entry", {}, {}, 0},
      // An endpoint from elsewhere leaves the default entry out altogether:
      // no user name of one server goes to another.
      {"the environment over the default entry", {}, {{"TRACKDESK_ENDPOINT", kDead}}, 2},
      {"the environment over the default entry, with a user", {},
       {{"TRACKDESK_ENDPOINT", kDead}, {"TRACKDESK_USER", "username"}}, 3},
      {"a flag over the default entry", {"--endpoint", kDead, "--user", "username"}, {}, 3},
      {"a named entry", {"--server", "dead"}, {}, 3},
      {"a named entry over the environment", {"--server", "good"}, {{"TRACKDESK_ENDPOINT", kDead}}, 0},
      {"the environment's user over the default entry's", {}, {{"TRACKDESK_USER", "tarnwick"}}, 5},
      {"the named entry's user over the environment's", {"--server", "good"}, {{"TRACKDESK_USER", "tarnwick"}}, 0},
      {"--user over a named entry's", {"--server", "good", "--user", "tarnwick"}, {}, 5},
      {"an entry's size cap", {"--server", "capped"}, {}, 3},
      {"a named entry's size cap over the environment's", {"--server", "capped"},
       {{"TRACKDESK_MAX_RESPONSE_BYTES", "0"}}, 3},
      {"--server with --endpoint", {"--server", "good", "--endpoint", endpoint()}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = IssueExists(c.args, c.env);
    EXPECT_EQ(r.status, c.status) << r;
    // Output is checked only for successful runs; the others are judged by status alone.
    if (c.status == 0) {
      EXPECT_EQ(r.out, "true\n");
    }
  }

  // The environment's limit over the default entry's.
  WriteConfig("default = \"capped\"\n[servers.capped]\nendpoint = \"" + endpoint() +
              "\"\nuser = \"username\"\nmax_response_bytes = 64\n");
  // With the capped entry as default, the cap applies unless TRACKDESK_MAX_RESPONSE_BYTES is set;
  // a value of 0 there lets the call through.
  EXPECT_EQ(IssueExists({}, {}).status, 3);
  EXPECT_EQ(IssueExists({}, {{"TRACKDESK_MAX_RESPONSE_BYTES", "0"}}).status, 0);
}

// An entry's ca_bundle reaches the connection in the same order: below the
// environment's TRACKDESK_CA_BUNDLE, above it when the entry is named. The
// bundle is read before anything is sent, so one that cannot be read says
// which one was used.
TEST_F(SavedServerTest, TheCaBundleFollowsTheSameOrder) {
  // Only ca.pem is created, as a self-signed certificate from openssl; the three other bundle
  // paths never exist, so reading them fails with an error that names the path.
  const std::string pem = (home_ / "ca.pem").string();
  const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                           "-subj '/CN=trackdesk test CA' -keyout '" + (home_ / "ca.key").string() + "' -out '" +
                           pem + "' >/dev/null 2>&1";
  // The test needs the openssl command and fails if the certificate cannot be made.
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  const std::string from_file = (home_ / "from-file.pem").string();
  const std::string from_named = (home_ / "from-named.pem").string();
  const std::string from_env = (home_ / "from-env.pem").string();
  // Three entries: good as the default, named, and valid, the last one pointing at the readable
  // bundle.
  WriteConfig("default = \"good\"\n"
              "[servers.good]\nendpoint = \"" + endpoint() + "\"\nuser = \"username\"\nca_bundle = \"" + from_file +
              "\"\n[servers.named]\nendpoint = \"" + endpoint() + "\"\nuser = \"username\"\nca_bundle = \"" +
              from_named + "\"\n[servers.valid]\nendpoint = \"" + endpoint() +
              "\"\nuser = \"username\"\nca_bundle = \"" + pem + "\"\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string bundle_used;  // the one the error names; empty: the call succeeds
  } cases[] = {
      {"the default entry's", {}, {}, from_file},
      {"the environment's over the default entry's", {}, {{"TRACKDESK_CA_BUNDLE", from_env}}, from_env},
      {"a named entry's over the environment's", {"--server", "named"}, {{"TRACKDESK_CA_BUNDLE", from_env}},
       from_named},
      {"a readable bundle", {"--server", "valid"}, {}, ""},
      {"a readable bundle over the environment's", {"--server", "valid"}, {{"TRACKDESK_CA_BUNDLE", from_env}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = IssueExists(c.args, c.env);
    if (c.bundle_used.empty()) {
      EXPECT_EQ(r.status, 0) << r;
      EXPECT_EQ(r.out, "true\n");
    } else {
      EXPECT_NE(r.status, 0) << r;
      // A bundle that cannot be read stops the tool before anything is printed.
      EXPECT_EQ(r.out, "");
      EXPECT_NE(r.err.find("Cannot read the CA bundle '" + c.bundle_used + "': no such file or folder"),
                std::string::npos) << r;
    }
  }
}

TEST_F(SavedServerTest, AFaultyFileOrUnknownServerIsAUsageErrorAndNothingIsSent) {
  // Messages start with the file's path, then a line number where one applies.
  const std::string file = (home_ / "trackdesk" / "config.toml").string();
  struct Case {
    const char* text;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"[servers.a]\nendpoint = \"http://a\"\nendpoint = \"http://b\"\n", {}, file + ":3: "},
      {"default = \"x\"\n", {}, file + ":1: default names server 'x'"},
      {"[servers.a]\nendpoint = 5\n", {}, file + ":2: 'endpoint' must be a text"},
      {"[servers.a]\nendpoint = \"http://a\"\n", {"--server", "b"}, file + ": no server 'b' (saved: a)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteConfig(c.text);
    // A call that went out would fail with status 3.
    const CliResult r = IssueExists(c.args, {{"TRACKDESK_ENDPOINT", kDead}});
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.out, "");
    // rfind from position 0 checks that stderr starts with the tool's name and the expected
    // message.
    EXPECT_EQ(r.err.rfind("trackdesk-cli: " + c.message, 0), 0u) << r;
    // The only newline is the last character, so the error takes exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r;
  }
}

// Bare() leaves no Secret Service reachable, so login fails with status 2 and tells the user to
// set TRACKDESK_PASSWORD.
TEST_F(SavedServerTest, WithoutASecretServiceLoginSaysWhatToDoAndTheEnvironmentStillServes) {
  WriteConfig("default = \"good\"\n[servers.good]\nendpoint = \"" + endpoint() + "\"\nuser = \"username\"\n");
  CliOptions o = Bare();
  // login reads the password from stdin.
  o.stdin_text = e2e::kDeveloper.password + "\n";
  const CliResult login = RunCli({"login"}, o);
  EXPECT_EQ(login.status, 2) << login;
  EXPECT_NE(login.err.find("no Secret Service is running"), std::string::npos) << login;
  EXPECT_NE(login.err.find("set TRACKDESK_PASSWORD"), std::string::npos) << login;

  o.stdin_text.clear();
  o.env.erase("TRACKDESK_PASSWORD");
  // The variable is left present and empty, so the environment gives no password and the tool
  // names the login command for the default server.
  o.env["TRACKDESK_PASSWORD"] = "";
  const CliResult none = RunCli({"mc_issue_exists", "--issue_id", "12938"}, o);
  EXPECT_EQ(none.status, 2) << none;
  EXPECT_NE(none.err.find("no password for server 'good': run 'trackdesk-cli login --server good'"), std::string::npos)
      << none;
}

}  // namespace
