// An issue fetched with the tool, edited as JSON and sent back changes
// exactly what was edited.
#include <string>

#include "CliFixture.h"

namespace {

using nlohmann::ordered_json;

class RoundTripTest : public clitest::CliTest {
 protected:
  // The issue as the tool prints it, without what the service itself
  // changes on every update.
  ordered_json Get(const std::string& id) {
    ordered_json issue = Json({"mc_issue_get", "--issue_id", id});
    issue.erase("last_updated");
    return issue;
  }

  void Update(const std::string& id, const ordered_json& issue) {
    clitest::CliOptions options = Options();
    options.stdin_text = issue.dump();
    EXPECT_EQ(Json({"mc_issue_update", "--issueId", id, "--issue", "-"}, options), true);
  }
};

TEST_F(RoundTripTest, OnlyTheEditedMemberChanges) {
  struct Case {
    const char* name;
    const char* pointer;  // the member edited
    ordered_json value;
  } cases[] = {
      {"a text", "/summary", "Summary edited from a script"},
      {"a nested id", "/status/id", 80},
      {"a date", "/due_date", "2025-01-31T12:00:00Z"},
      {"null clears", "/handler", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ordered_json before = Get("12938");
    ordered_json edited = Json({"mc_issue_get", "--issue_id", "12938"});
    edited[ordered_json::json_pointer(c.pointer)] = c.value;
    Update("12938", edited);

    ordered_json expected = before;
    expected[ordered_json::json_pointer(c.pointer)] = c.value;
    ordered_json after = Get("12938");
    if (c.value.is_null()) {
      // The service answers a cleared member by leaving it out.
      EXPECT_FALSE(after.contains(ordered_json::json_pointer(c.pointer))) << after.dump(1);
      expected.erase(std::string(c.pointer + 1));
    } else if (std::string(c.pointer) == "/status/id") {
      after["status"].erase("name");  // the service names the new status
      expected["status"].erase("name");
    }
    EXPECT_EQ(after, expected) << ordered_json::diff(expected, after).dump(1);
  }
}

TEST_F(RoundTripTest, UnchangedJsonLeavesTheIssueUnchanged) {
  for (const char* id : {"12938", "12925", "12936"}) {
    SCOPED_TRACE(id);
    const ordered_json before = Get(id);
    Update(id, Json({"mc_issue_get", "--issue_id", id}));
    EXPECT_EQ(Get(id), before) << ordered_json::diff(before, Get(id)).dump(1);
  }
}

// A member left out of the JSON is not sent, so the service keeps it.
TEST_F(RoundTripTest, AMemberLeftOutIsNotSent) {
  const ordered_json before = Get("12938");
  Update("12938", ordered_json{{"summary", "Only the summary"}});
  ordered_json expected = before;
  expected["summary"] = "Only the summary";
  EXPECT_EQ(Get("12938"), expected) << ordered_json::diff(expected, Get("12938")).dump(1);
}

}  // namespace
