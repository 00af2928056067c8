// Two users edit the same issue on the reference service: an edit sent
// after another user's change is held back and names the change; sent again
// from the issue as it now is, with only its own changes, it keeps both.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

using namespace NS_mantisconnect;

constexpr std::int64_t kIssue = 12938;

class GuardedUpdateTest : public E2eTest {
 protected:
  std::unique_ptr<IssueData> Get(const Account& account) {
    auto issue = Adopt(port().mc_issue_get(account.user, account.password, kIssue));
    if (!issue) throw std::runtime_error("no issue");
    return issue;
  }
  // Another user changes the summary, sending only that member.
  void SomeoneElseRenames(const std::string& summary) {
    IssueData change;
    change.set_summary(summary);
    ASSERT_TRUE(port().mc_issue_update(kAdmin.user, kAdmin.password, kIssue, &change));
  }
};

TEST_F(GuardedUpdateTest, AnEditAfterAnotherUsersChangeIsHeldBackAndThenKeepsBoth) {
  const auto shown = Get(kDeveloper);  // the developer's edit begins here
  SomeoneElseRenames("Renamed by the administrator");

  auto edited = Clone(shown);
  edited->status()->set_id(80);
  const GuardedUpdateResult held = UpdateIssueIfUnchanged(
      port(), kDeveloper.user, kDeveloper.password, kIssue, *OnlyChanges(*shown, *edited), *shown);
  EXPECT_FALSE(held.sent);
  EXPECT_NE(std::find(held.changed.begin(), held.changed.end(), "summary"), held.changed.end());
  ASSERT_NE(held.current, nullptr);
  EXPECT_EQ(held.current->summary(), "Renamed by the administrator");
  EXPECT_EQ(Get(kDeveloper)->status()->id(), shown->status()->id()) << "nothing was sent";

  // Again from the issue as it is now, with only the developer's change.
  auto again = Clone(held.current);
  again->status()->set_id(80);
  const GuardedUpdateResult sent =
      UpdateIssueIfUnchanged(port(), kDeveloper.user, kDeveloper.password, kIssue,
                             *OnlyChanges(*held.current, *again), *held.current);
  EXPECT_TRUE(sent.sent);
  EXPECT_TRUE(sent.result);
  const auto now = Get(kDeveloper);
  EXPECT_EQ(now->summary(), "Renamed by the administrator");
  EXPECT_EQ(now->status()->id(), 80);
  // last_updated moves unless both updates fall in the same second.
  std::vector<std::string> changed = ChangedMembers(*held.current, *now);
  std::erase(changed, "last_updated");
  EXPECT_EQ(changed, std::vector<std::string>{"status"})
      << "members the edit did not carry are kept as they were";
}

TEST_F(GuardedUpdateTest, ForceSendsOverAnotherUsersChange) {
  const auto shown = Get(kDeveloper);
  SomeoneElseRenames("Renamed by the administrator");
  const GuardedUpdateResult r = UpdateIssueIfUnchanged(
      port(), kDeveloper.user, kDeveloper.password, kIssue, *shown, *shown, UpdateCheck::kForce);
  EXPECT_TRUE(r.sent);
  EXPECT_EQ(Get(kDeveloper)->summary(), shown->summary()) << "the whole old issue was sent";
}

}  // namespace
}  // namespace e2e
