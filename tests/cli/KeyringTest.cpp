// login and logout with a real Secret Service (see with-keyring.sh): the
// password is checked before it is kept, used from the keyring afterwards,
// never written to the file or shown, and never sent to another endpoint.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CliFixture.h"
#include "settings/SecretStore.h"
#include "settings/ServerConfig.h"

namespace {

using clitest::CliOptions;
using clitest::CliResult;
using clitest::RunCli;
using trackdesk::settings::SecretStore;

constexpr const char* kDead = "http://127.0.0.1:1/demo/api/soap/mantisconnect.php";

class KeyringTest : public clitest::CliTest {
 protected:
  void SetUp() override {
    if (const char* why = std::getenv("TRACKDESK_TEST_NO_KEYRING")) GTEST_SKIP() << "no Secret Service: " << why;
    std::string why;
    if (!SecretStore::Available(&why)) GTEST_SKIP() << "no Secret Service could be started: " << why;
    clitest::CliTest::SetUp();
    config_ = trackdesk::settings::DefaultConfigPath();
    std::filesystem::create_directories(std::filesystem::path(config_).parent_path());
    std::ofstream(config_) << "default = \"demo\"\n[servers.demo]\nendpoint = \"" << endpoint()
                           << "\"\nuser = \"username\"\n";
    SecretStore::Remove("demo");
  }

  // No password in the environment: it has to come from the keyring.
  static CliOptions Keyring(const std::string& stdin_text = "") {
    CliOptions o;
    o.stdin_text = stdin_text;
    return o;
  }

  std::string config_;
};

TEST_F(KeyringTest, LoginChecksKeepsAndLogoutRemovesThePassword) {
  const std::string& password = e2e::kDeveloper.password;

  const CliResult wrong = RunCli({"login"}, Keyring("not-the-password\n"));
  EXPECT_EQ(wrong.status, 5) << wrong;
  EXPECT_FALSE(SecretStore::Lookup("demo").has_value());

  const CliResult login = RunCli({"login", "--server", "demo"}, Keyring(password + "\n"));
  EXPECT_EQ(login.status, 0) << login;
  EXPECT_EQ(SecretStore::Lookup("demo"), password);

  const CliResult call = RunCli({"--trace", "mc_issue_exists", "--issue_id", "12938"}, Keyring());
  EXPECT_EQ(call.status, 0) << call;
  EXPECT_EQ(call.out, "true\n");
  for (const CliResult* r : {&login, &call}) {
    EXPECT_EQ(r->out.find(password), std::string::npos) << *r;
    EXPECT_EQ(r->err.find(password), std::string::npos) << *r;
  }
  std::ifstream file(config_);
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str().find(password), std::string::npos) << text.str();

  const CliResult logout = RunCli({"logout"}, Keyring());
  EXPECT_EQ(logout.status, 0) << logout;
  EXPECT_FALSE(SecretStore::Lookup("demo").has_value());
  const CliResult after = RunCli({"mc_issue_exists", "--issue_id", "12938"}, Keyring());
  EXPECT_EQ(after.status, 2) << after;
  EXPECT_NE(after.err.find("trackdesk-cli login --server demo"), std::string::npos) << after;
}

TEST_F(KeyringTest, AKeptPasswordGoesOnlyToItsServersEndpoint) {
  SecretStore::Store("demo", "username", e2e::kDeveloper.password);
  // The environment names another endpoint: the saved server is not in use,
  // so its password stays in the keyring and the tool asks for one.
  CliOptions o = Keyring();
  o.env["TRACKDESK_ENDPOINT"] = kDead;
  o.env["TRACKDESK_USER"] = "username";
  const CliResult r = RunCli({"mc_issue_exists", "--issue_id", "12938"}, o);
  EXPECT_EQ(r.status, 2) << r;
  EXPECT_NE(r.err.find("no password"), std::string::npos) << r;
  SecretStore::Remove("demo");
}

}  // namespace
