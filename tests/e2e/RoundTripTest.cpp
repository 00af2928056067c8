// A record fetched and sent back unchanged leaves what the service stores
// as it was: every member the response carried goes back, and nothing else.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "support/E2eFixture.h"

namespace e2e {
namespace {

using NS_mantisconnect::IssueData;

// Names of the children of the Body element that carries id="1" in a request:
// the members of the first record the request refers to, in the order sent.
std::vector<std::string> MembersSent(const std::string& request) {
  pugi::xml_document doc;
  if (!doc.load_string(request.c_str())) return {"(request is not XML)"};
  const pugi::xml_node body = doc.document_element().find_child([](const pugi::xml_node& n) {
    return std::string_view(n.name()).ends_with(":Body");
  });
  const pugi::xml_node record = body.find_child_by_attribute("id", "1");
  if (!record) return {"(no record with id 1)"};
  std::vector<std::string> names;
  for (const pugi::xml_node& member : record.children()) {
    if (member.type() == pugi::node_element) names.emplace_back(member.name());
  }
  return names;
}

const Exchange* LastCall(const RecordingTransport& wire, std::string_view operation) {
  const Exchange* found = nullptr;
  for (const Exchange& e : wire.exchanges()) {
    if (e.soap_action.ends_with("/" + std::string(operation))) found = &e;
  }
  return found;
}

class RoundTripTest : public E2eTest {};

TEST_F(RoundTripTest, UnchangedIssueSentBackStaysTheSame) {
  const struct {
    const char* name;
    std::int64_t id;
    std::size_t notes, tags, attachments, relationships, monitors, custom_fields;
  } rows[] = {
      {"fully_populated", 12938, 3, 2, 2, 2, 2, 3},
      {"without_handler_and_due_date", 12927, 0, 0, 0, 0, 0, 3},
      {"other_side_of_a_relationship", 12935, 0, 0, 0, 1, 0, 3},
      {"subproject_with_monitor_and_tag", 12928, 0, 1, 0, 1, 1, 1},
  };
  const Account& u = kDeveloper;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto before = Adopt(port().mc_issue_get(u.user, u.password, row.id));
    ASSERT_NE(before, nullptr);
    // The comparison is only worth something when the issue carries data.
    EXPECT_EQ(before->notes().length(), row.notes);
    EXPECT_EQ(before->tags().length(), row.tags);
    EXPECT_EQ(before->attachments().length(), row.attachments);
    EXPECT_EQ(before->relationships().length(), row.relationships);
    EXPECT_EQ(before->monitors().length(), row.monitors);
    EXPECT_EQ(before->custom_fields().length(), row.custom_fields);

    EXPECT_TRUE(port().mc_issue_update(u.user, u.password, row.id, before.get()));
    // The service leaves alone what is not sent, so check what was sent:
    // every member the issue arrived with, in declaration order.
    const Exchange* update = LastCall(wire(), "mc_issue_update");
    ASSERT_NE(update, nullptr);
    const auto stored = StoredMembers(*before);
    EXPECT_EQ(MembersSent(update->request_body), std::vector<std::string>(stored.begin(), stored.end()));
    const auto after = Adopt(port().mc_issue_get(u.user, u.password, row.id));
    ASSERT_NE(after, nullptr);
    // The service stamps last_updated itself on every update.
    const std::vector<std::string> diff = DiffRecords(before.get(), after.get(), {"last_updated"});
    EXPECT_TRUE(diff.empty()) << "changed by the round trip:\n" << JoinLines(diff);
    ASSERT_NE(after->last_updated(), nullptr);
  }
}

// The same for a project with its tree of subprojects, sent by the
// project update.
TEST_F(RoundTripTest, UnchangedProjectTreeSentBackStaysTheSame) {
  const Account& a = kAdmin;
  const auto before = Adopt(port().mc_projects_get_user_accessible(a.user, a.password));
  const auto* tidewater =
      Find(before.get(), [](const NS_mantisconnect::ProjectData& p) { return p.name() == "Tidewater"; });
  ASSERT_NE(tidewater, nullptr);
  ASSERT_EQ(tidewater->subprojects().length(), 2u);

  EXPECT_TRUE(port().mc_project_update(a.user, a.password, tidewater->id(), tidewater));
  const Exchange* update = LastCall(wire(), "mc_project_update");
  ASSERT_NE(update, nullptr);
  const auto stored = StoredMembers(*tidewater);
  EXPECT_EQ(MembersSent(update->request_body), std::vector<std::string>(stored.begin(), stored.end()));

  const auto after = Adopt(port().mc_projects_get_user_accessible(a.user, a.password));
  const std::vector<std::string> diff = DiffArrays(before.get(), after.get());
  EXPECT_TRUE(diff.empty()) << "changed by the round trip:\n" << JoinLines(diff);
}

// The round trip above is only as good as the comparison: a copy of the
// issue changed in one place must show exactly that place.
TEST_F(RoundTripTest, ComparisonFindsEveryKindOfChange) {
  const struct {
    const char* name;
    std::function<void(IssueData&)> change;
    std::string difference;
  } rows[] = {
      {"text", [](IssueData& i) { i.set_summary(i.summary() + "!"); },
       "summary: \"Status combo box loses selection after refresh\" != "
       "\"Status combo box loses selection after refresh!\""},
      {"boolean", [](IssueData& i) { i.set_sticky(true); }, "sticky: 0 != 1"},
      {"nested_record", [](IssueData& i) { i.status()->set_name("closed"); },
       "status.name: \"assigned\" != \"closed\""},
      {"date", [](IssueData& i) { i.due_date()->set_date(2024, 7, 1); },
       "due_date: 2024-06-30T00:00:00Z != 2024-07-01T00:00:00Z"},
      {"array_element", [](IssueData& i) { i.notes()[1]->reporter()->set_id(9); }, "notes[1].reporter.id: 2 != 9"},
      {"array_length",
       [](IssueData& i) {
         delete i.tags()[1];
         auto tags = i.tags();
         tags.set_length(1);
         i.set_tags(tags);
       },
       "tags: length 2 != 1"},
      {"record_gone",
       [](IssueData& i) {
         delete i.handler();
         i.set_handler(nullptr);
       },
       "handler: object != null"},
      {"same_value_again", [](IssueData& i) { i.custom_fields()[0]->field()->set_id(1); }, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto original = Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, 12938));
    const auto changed = Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, 12938));
    ASSERT_TRUE(original && changed);
    row.change(*changed);
    const std::vector<std::string> expected =
        row.difference.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.difference};
    EXPECT_EQ(DiffRecords(original.get(), changed.get()), expected);
  }

  // A presence flag alone: a record with only `id` raised against one with
  // `id` and `name` raised, same values.
  NS_mantisconnect::ObjectRef bare, named;
  bare.set_id(7);
  named.set_id(7);
  named.set_name("");
  EXPECT_EQ(DiffRecords(&bare, &named), std::vector<std::string>{"name: presence flag lowered != raised"});
}

}  // namespace
}  // namespace e2e
