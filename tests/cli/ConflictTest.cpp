// An edit through a whole issue record never undoes someone else's change:
// when the issue moved since the record was read nothing is sent (exit 7)
// unless --force; a record of only the changed members is sent as it is.
// And JSON numbers beyond 64 bits are bad input, not a crash or exit 1.
#include <filesystem>
#include <fstream>
#include <string>

#include "CliFixture.h"

namespace {

using clitest::CliResult;
using clitest::RunCli;
using e2e::kAdmin;
using e2e::kDeveloper;

class ConflictTest : public clitest::CliTest {
 protected:
  void SetUp() override {
    clitest::CliTest::SetUp();
    file_ = (std::filesystem::temp_directory_path() / ("trackdesk-conflict-" + std::to_string(::getpid()) + ".json")).string();
  }
  void TearDown() override {
    std::filesystem::remove(file_);
    clitest::CliTest::TearDown();
  }
  // Someone else changes the summary.
  void OtherUserRenames(const std::string& summary) {
    NS_mantisconnect::IssueData change;
    change.set_summary(summary);
    ASSERT_TRUE(port().mc_issue_update(kAdmin.user, kAdmin.password, 12938, &change));
  }
  std::string Summary() {
    return soap::Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, 12938))->summary();
  }
  // The issue as the tool reads it, with `status_id` as the edit.
  void WriteEditedCopy(int status_id) {
    nlohmann::ordered_json issue = Json({"mc_issue_get", "--issue_id", "12938"});
    issue["status"] = {{"id", status_id}};
    std::ofstream(file_) << issue.dump();
  }

  std::string file_;
};

TEST_F(ConflictTest, AWholeRecordIsSentOnlyWhileTheIssueIsAsItWasRead) {
  WriteEditedCopy(80);
  OtherUserRenames("Renamed by someone else");

  const CliResult refused = RunCli({"mc_issue_update", "--issue-id", "12938", "--issue", "@" + file_}, Options());
  EXPECT_EQ(refused.status, 7) << refused;
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("issue 12938 changed since this edit read it (changed: last_updated); nothing was sent"),
            std::string::npos) << refused;
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused;
  EXPECT_EQ(Summary(), "Renamed by someone else");

  const CliResult forced = RunCli({"mc_issue_update", "--issueId", "12938", "--issue", "@" + file_, "--force"}, Options());
  EXPECT_EQ(forced.status, 0) << forced;
  EXPECT_EQ(forced.out, "true\n");
  EXPECT_EQ(Summary(), "Status combo box loses selection after refresh");  // --force sent the old copy whole
}

TEST_F(ConflictTest, AFreshRecordAndARecordOfChangesAreSent) {
  WriteEditedCopy(80);
  const CliResult fresh = RunCli({"mc_issue_update", "--issue_id", "12938", "--issue", "@" + file_}, Options());
  EXPECT_EQ(fresh.status, 0) << fresh;
  EXPECT_EQ(fresh.out, "true\n");

  OtherUserRenames("Renamed by someone else");
  const CliResult changes =
      RunCli({"mc_issue_update", "--issueId", "12938", "--issue", R"({"resolution": {"id": 20}})"}, Options());
  EXPECT_EQ(changes.status, 0) << changes;
  const auto issue = soap::Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, 12938));
  EXPECT_EQ(issue->summary(), "Renamed by someone else");
  EXPECT_EQ(issue->status()->id(), 80);
  EXPECT_EQ(issue->resolution()->id(), 20);
}

TEST_F(ConflictTest, NumbersBeyondSixtyFourBitsAreBadInputNamingTheParameter) {
  const std::string digits(5000, '7');
  for (const std::string& record : {std::string(R"({"summary": "x", "sponsorship_total": 1e400})"),
                                    R"({"sponsorship_total": )" + digits + "}", std::string("[1e999]")}) {
    SCOPED_TRACE(record.substr(0, 40));
    const CliResult r = RunCli({"mc_issue_update", "--issueId", "12938", "--issue", record}, Options());
    EXPECT_EQ(r.status, 2) << r;
    EXPECT_EQ(r.err.rfind("trackdesk-cli: --issue (argument 5)", 0), 0u) << r;
    EXPECT_LT(r.err.size(), 300u) << r;
  }
  EXPECT_EQ(Summary(), "Status combo box loses selection after refresh");
}

}  // namespace
