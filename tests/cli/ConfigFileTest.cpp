// The saved servers' file: what it accepts, every fault as one line naming
// the file and line, and saving a server without losing what is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "settings/ServerConfig.h"

namespace {

using trackdesk::settings::Config;
using trackdesk::settings::ConfigError;
using trackdesk::settings::ReadConfig;
using trackdesk::settings::SaveServer;
using trackdesk::settings::Server;

// Each test gets its own folder, named from the process id and the test name, so concurrent runs
// and separate tests never share a file; SetUp removes any leftovers first.
class ConfigFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("trackdesk-config-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "config.toml").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The stream truncates, so each Write replaces the whole file.
  void Write(const std::string& text) const { std::ofstream(path_) << text; }
  std::string Read() const {
    std::ifstream in(path_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  std::filesystem::path dir_;
  std::string path_;
};

// One server sets every optional setting and one sets only an endpoint; unset numbers must stay
// empty optionals rather than 0, while an explicit stall_timeout of 0 is kept as 0, and the
// trailing comment after default is ignored.
TEST_F(ConfigFileTest, ReadsServersAndTheirOptionalSettings) {
  Write(R"(default = "work"   # the usual one

[servers.work]
endpoint = "https://tracker.example.com/api/soap/mantisconnect.php"
user = "alice"
connect_timeout = 5
stall_timeout = 0
max_response_bytes = 1048576
ca_bundle = "/etc/ssl/company.pem"

[servers.home-box]
endpoint = "http://127.0.0.1:8080/soap"
)");
  const Config c = ReadConfig(path_);
  EXPECT_EQ(c.default_server, "work");
  ASSERT_EQ(c.servers.size(), 2u);
  const Server* work = c.Find("work");
  ASSERT_NE(work, nullptr);
  EXPECT_EQ(work->user, "alice");
  EXPECT_EQ(work->connect_timeout, 5);
  EXPECT_EQ(work->stall_timeout, 0);
  EXPECT_EQ(work->max_response_bytes, 1048576);
  EXPECT_EQ(work->ca_bundle, "/etc/ssl/company.pem");
  const Server* home = c.Find("home-box");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->user, "");
  EXPECT_FALSE(home->connect_timeout.has_value());
  EXPECT_EQ(c.Find("nope"), nullptr);
}

// A missing file is read as an empty configuration, not an error.
TEST_F(ConfigFileTest, NoFileIsNoServers) {
  const Config c = ReadConfig((dir_ / "absent.toml").string());
  EXPECT_TRUE(c.servers.empty());
  EXPECT_EQ(c.default_server, "");
}

// An empty problem text checks only the prefix, because find("") returns 0.
TEST_F(ConfigFileTest, EveryFaultIsOneLineWithFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* problem;
  } cases[] = {
      {"[servers.a]\nendpoint = \"http://a\"\nuser = \"x\"\nuser = \"y\"\n", 4, "user"},  // TOML: redefined
      {"x = = 1\n", 1, ""},
      {"[servers.a\nendpoint = \"http://a\"\n", 1, ""},
      {"default = \"b\"\n[servers.a]\nendpoint = \"http://a\"\n", 1, "default names server 'b'"},
      {"\n[servers.a]\nendpoint = \"http://a\"\nuser = 3\n", 4, "'user' must be a text"},
      {"[servers.a]\nendpoint = \"http://a\"\nendpoitn = \"x\"\n", 3, "unknown setting 'endpoitn'"},
      {"[servers.a]\nuser = \"u\"\n", 1, "[servers.a] has no endpoint"},
      {"[servers.a]\nendpoint = \"http://a\"\nstall_timeout = -1\n", 3, "'stall_timeout' must be a whole number"},
      {"[servers.a]\nendpoint = \"http://a\"\nmax_response_bytes = \"big\"\n", 3, "'max_response_bytes' must be"},
      {"servers = 3\n", 1, "'servers' must hold tables"},
      {"colour = true\n", 1, "unknown setting 'colour'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    try {
      ReadConfig(path_);
      // Reached only when ReadConfig returned instead of throwing.
      ADD_FAILURE() << "accepted";
    } catch (const ConfigError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(path_ + ":" + std::to_string(c.line) + ": ", 0), 0u) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

// Saving a new server must leave the old bytes, comments included, as an unchanged prefix of the
// file, and a user name with quotes must read back intact.
TEST_F(ConfigFileTest, SavingANewServerKeepsTheFileAsItWas) {
  const std::string before = "# my servers\ndefault = \"a\"\n\n[servers.a]\nendpoint = \"http://a\"  # old box\n";
  Write(before);
  // The fields follow the order name, endpoint, user, connect_timeout, stall_timeout,
  // max_response_bytes, ca_bundle, as the checks below confirm for user and connect_timeout.
  Server b{"b", "https://b.example/soap", "bob \"the\" builder", 10, std::nullopt, std::nullopt, ""};
  SaveServer(path_, b);
  const std::string after = Read();
  EXPECT_EQ(after.substr(0, before.size()), before);
  const Config c = ReadConfig(path_);
  EXPECT_EQ(c.default_server, "a");
  ASSERT_NE(c.Find("b"), nullptr);
  EXPECT_EQ(c.Find("b")->user, "bob \"the\" builder");
  EXPECT_EQ(c.Find("b")->connect_timeout, 10);
}

// The count stays at two, so saving a known name replaces its table rather than adding a second
// one; passing true also rewrites default.
TEST_F(ConfigFileTest, SavingAKnownServerReplacesItAndCanMakeItTheDefault) {
  Write("default = \"a\"\n[servers.a]\nendpoint = \"http://a\"\n[servers.b]\nendpoint = \"http://b\"\nuser = \"old\"\n");
  SaveServer(path_, Server{"b", "http://b2", "new", std::nullopt, std::nullopt, std::nullopt, ""}, true);
  const Config c = ReadConfig(path_);
  EXPECT_EQ(c.default_server, "b");
  ASSERT_EQ(c.servers.size(), 2u);
  EXPECT_EQ(c.Find("a")->endpoint, "http://a");
  EXPECT_EQ(c.Find("b")->endpoint, "http://b2");
  EXPECT_EQ(c.Find("b")->user, "new");
}

// The missing parent folder is created; a name with a dot or with a bracket and a newline is
// refused with invalid_argument, and a malformed existing file makes SaveServer throw ConfigError
// and leaves the file byte for byte as it was.
TEST_F(ConfigFileTest, SavingCreatesTheFolderAndRefusesABadNameOrAMalformedFile) {
  const std::string nested = (dir_ / "trackdesk" / "config.toml").string();
  SaveServer(nested, Server{"w", "http://w", "", std::nullopt, std::nullopt, std::nullopt, ""}, true);
  EXPECT_EQ(ReadConfig(nested).default_server, "w");

  EXPECT_THROW(SaveServer(path_, Server{"a.b", "http://x", "", {}, {}, {}, ""}), std::invalid_argument);
  EXPECT_THROW(SaveServer(path_, Server{"a]\nx=", "http://x", "", {}, {}, {}, ""}), std::invalid_argument);
  Write("x = = 1\n");
  EXPECT_THROW(SaveServer(path_, Server{"a", "http://x", "", {}, {}, {}, ""}), ConfigError);
  EXPECT_EQ(Read(), "x = = 1\n");
}

// XDG_CONFIG_HOME takes precedence; without it the path falls back to HOME/.config, and both
// variables are restored at the end.
TEST_F(ConfigFileTest, TheFileIsUnderXdgConfigHomeElseHome) {
  const std::string old_xdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  const std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
  ::setenv("HOME", "/h", 1);
  EXPECT_EQ(trackdesk::settings::DefaultConfigPath(), "/x/cfg/trackdesk/config.toml");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(trackdesk::settings::DefaultConfigPath(), "/h/.config/trackdesk/config.toml");
  if (!old_xdg.empty()) ::setenv("XDG_CONFIG_HOME", old_xdg.c_str(), 1);
  ::setenv("HOME", old_home.c_str(), 1);
}

}  // namespace
