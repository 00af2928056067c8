// --help comes from the operation table: every operation under its family
// with its summary, and per operation its parameters, types and result.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "ExitStatus.h"
#include "mantisconnect/binding/Operations.h"

namespace {

using clitest::CliResult;
using clitest::RunCli;
using NS_mantisconnect::kOperations;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HelpTest, ListsEveryOperationUnderItsFamily) {
  const CliResult r = RunCli({"--help"});
  ASSERT_EQ(r.status, 0) << r;
  EXPECT_EQ(r.err, "");

  // heading -> "name summary" lines below it
  std::map<std::string, std::vector<std::string>> listed;
  std::string heading;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != ' ' && line.back() == ':') heading = line.substr(0, line.size() - 1);
    if (line.rfind("  mc_", 0) == 0) listed[heading].push_back(line.substr(2));
  }
  std::map<std::string, std::vector<const soap::OperationInfo*>> expected;
  for (const soap::OperationInfo& op : kOperations) {
    ASSERT_FALSE(op.family.empty()) << op.name;
    ASSERT_FALSE(op.summary.empty()) << op.name;
    expected[std::string(op.family)].push_back(&op);
  }
  ASSERT_EQ(listed.size(), expected.size()) << r.out;
  for (const auto& [family, ops] : expected) {
    SCOPED_TRACE(family);
    ASSERT_EQ(listed[family].size(), ops.size()) << r.out;
    for (std::size_t i = 0; i < ops.size(); ++i) {
      const std::string& line = listed[family][i];
      EXPECT_EQ(line.substr(0, line.find(' ')), ops[i]->name);
      EXPECT_TRUE(Contains(line, std::string(ops[i]->summary))) << line;
    }
  }
  for (const auto& s : trackdesk::cli::kExitStatuses) {
    EXPECT_TRUE(Contains(r.out, "  " + std::to_string(trackdesk::cli::Code(s.status)) + "  " + std::string(s.meaning)));
  }
}

TEST(HelpTest, VersionIsOneLineOnStdout) {
  const std::vector<std::vector<std::string>> asks = {
      {"--version"}, {"--endpoint", "http://127.0.0.1:1/x", "--version"}, {"--version", "mc_version"}};
  for (const auto& args : asks) {
    SCOPED_TRACE(args.size());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(std::regex_match(r.out, std::regex("trackdesk-cli [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.out;
  }
}

TEST(HelpTest, OperationHelpListsItsParametersAndResult) {
  const CliResult r = RunCli({"mc_project_attachment_add", "--help"});
  ASSERT_EQ(r.status, 0) << r;
  for (const char* part : {"--project_id INTEGER", "--name TEXT", "--title TEXT", "--description TEXT",
                           "--file_type TEXT", "--content BYTES", "Result: integer"}) {
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  }
  EXPECT_FALSE(Contains(r.out, "--username")) << r.out;
  EXPECT_FALSE(Contains(r.out, "--password ")) << r.out;

  const CliResult update = RunCli({"mc_issue_update", "--help"});
  for (const char* part : {"--issueId INTEGER", "--issue IssueData", "Result: boolean",
                           "Members of IssueData: id integer"}) {
    EXPECT_TRUE(Contains(update.out, part)) << part << "\n" << update.out;
  }
}

}  // namespace
