// What the everyday commands print on a terminal: a table with a header in
// colour, unless NO_COLOR is set; piped, the same rows without either.
#include <string>

#include "CliFixture.h"

namespace {

using clitest::CliOptions;
using clitest::CliResult;
using clitest::RunCli;

class TerminalTest : public clitest::CliTest {};

TEST_F(TerminalTest, ColourOnlyOnATerminalAndNeverWithNoColor) {
  if (::access("/dev/ptmx", R_OK | W_OK) != 0) GTEST_SKIP() << "no pseudo-terminals on this machine";
  struct Case {
    const char* name;
    bool terminal;
    const char* no_color;
    bool header;
    bool colour;
  } cases[] = {
      {"a terminal", true, "", true, true},
      {"a terminal with NO_COLOR", true, "1", true, false},
      {"a pipe", false, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliOptions o = Options();
    o.terminal_stdout = c.terminal;
    o.env["NO_COLOR"] = c.no_color;
    o.env["TERM"] = "xterm";
    const CliResult r = RunCli({"issue", "list", "--project", "1", "--limit", "2"}, o);
    ASSERT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.out.find("\x1b[") != std::string::npos, c.colour) << r;
    EXPECT_EQ(r.out.find("ID ") != std::string::npos && r.out.find("SUMMARY") != std::string::npos, c.header) << r;
    EXPECT_EQ(r.out.find('\t') == std::string::npos, c.terminal) << r;
    EXPECT_NE(r.out.find("12940"), std::string::npos) << r;
  }
}

}  // namespace
