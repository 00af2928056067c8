// Edits that must not undo someone else's change: what differs between two
// records, the record that carries only the changes, and the update that is
// sent only while the issue is as the edit began.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mantisconnect/binding/mantisconnect.h"

namespace {

using namespace NS_mantisconnect;
using soap::Adopt;
using Names = std::vector<std::string>;

// Each call allocates a new XSDateTime from its text, in the form that set_last_updated takes.
std::unique_ptr<soap::XSDateTime> Date(const char* text) {
  return std::make_unique<soap::XSDateTime>(text);
}

// A reference record with both id and name carried, handed out as a raw pointer for the record
// setters.
ObjectRef* Ref(std::int64_t id, const std::string& name) {
  auto* ref = new ObjectRef;
  ref->set_id(id);
  ref->set_name(name);
  return ref;
}

IssueNoteData* Note(std::int64_t id, const std::string& text) {
  auto* note = new IssueNoteData;
  note->set_id(id);
  note->set_text(text);
  return note;
}

// The issue as a service would send it.
std::unique_ptr<IssueData> Issue() {
  // Every call yields an equal but separate record, so a test can change one copy and compare it
  // with another; id 12938 and last_updated 17:45:10Z are what the guarded update tests check
  // against.
  auto issue = std::make_unique<IssueData>();
  issue->set_id(12938);
  issue->set_summary("Combo box loses selection");
  issue->set_status(Ref(50, "assigned"));
  issue->set_resolution(Ref(10, "open"));
  issue->set_last_updated(Date("2024-05-02T17:45:10Z"));
  // A one-note array; set_notes stores the OwnedArray built from it.
  IssueNoteDataArray notes(1);
  notes[0] = Note(1, "Seen on 1.2");
  issue->set_notes(soap::OwnedArray<IssueNoteData>(notes));
  return issue;
}

// Each row changes a fresh copy and expects the same names both ways round, so ChangedMembers must
// not depend on argument order. It compares values: the same summary set again, or an empty
// description, is no change, and an edit deep inside a nested record or array is reported under
// the outer member's name.
TEST(ChangedMembersTest, NamesEveryMemberWhoseValueDiffers) {
  struct Row {
    const char* name;
    std::function<void(IssueData&)> change;
    Names changed;
  };
  const std::vector<Row> rows = {
      {"nothing", [](IssueData&) {}, {}},
      {"a text", [](IssueData& i) { i.set_summary("Other"); }, {"summary"}},
      {"the same text set again", [](IssueData& i) { i.set_summary("Combo box loses selection"); },
       {}},
      {"a nested record's name", [](IssueData& i) { i.status()->set_name("resolved"); }, {"status"}},
      {"a nested record replaced by none",
       [](IssueData& i) { i.set_resolution(std::unique_ptr<ObjectRef>()); }, {"resolution"}},
      {"a date, and a note's text",
       [](IssueData& i) {
         // With two members changed, the expected list also fixes the order in which
         // ChangedMembers reports them.
         i.set_last_updated(Date("2024-05-02T17:45:11Z"));
         i.notes()[0]->set_text("Seen on 1.3");
       },
       {"last_updated", "notes"}},
      {"a note more",
       [](IssueData& i) {
         IssueNoteDataArray notes(2);
         notes[0] = Note(1, "Seen on 1.2");
         notes[1] = Note(2, "Also on 1.3");
         i.set_notes(soap::OwnedArray<IssueNoteData>(notes));
       },
       {"notes"}},
      {"a member carried empty equals one not carried",
       [](IssueData& i) { i.set_description(""); }, {}},
      {"a flag", [](IssueData& i) { i.set_sticky(true); }, {"sticky"}},
  };
  const auto before = Issue();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto now = Issue();
    row.change(*now);
    EXPECT_EQ(ChangedMembers(*before, *now), row.changed);
    EXPECT_EQ(ChangedMembers(*now, *before), row.changed);
  }
  // Records of different types cannot be compared member by member, so the call throws
  // std::invalid_argument.
  EXPECT_THROW(ChangedMembers(*before, ObjectRef()), std::invalid_argument);
}

// OnlyChanges carries a member only where the two records differ, and carries it whole: status
// comes with its new id 80 and its unchanged name 'assigned'.
TEST(OnlyChangesTest, CarriesOnlyTheChangedMembersWithTheirNewValues) {
  const auto before = Issue();
  auto edited = Issue();
  edited->set_summary("Combo box keeps its selection");
  edited->status()->set_id(80);
  edited->set_description("");  // not a change: it was not carried and is empty

  const auto changes = OnlyChanges(*before, *edited);
  EXPECT_EQ(changes->summary(), "Combo box keeps its selection");
  ASSERT_NE(changes->status(), nullptr);
  EXPECT_EQ(changes->status()->id(), 80);
  EXPECT_EQ(changes->status()->name(), "assigned");
  // IsStored tells whether a member is carried at all, so this loop checks that exactly summary
  // and status travel and every other member of the record type is left out.
  for (const soap::MemberInfo& m : changes->record_type().members) {
    const bool expected = m.name == "summary" || m.name == "status";
    EXPECT_EQ(changes->IsStored(m.index), expected) << m.name;
  }
  EXPECT_EQ(changes->status()->id(), 80);
  edited.reset();  // the changes own copies, not the edited record's objects
  EXPECT_EQ(changes->status()->name(), "assigned");
  // Two equal records give a record that carries nothing, whose summary reads as empty.
  EXPECT_TRUE(OnlyChanges(*before, *before)->summary().empty());
}

// A service holding one issue; mc_issue_get hands out copies.
class OneIssueService : public UnimplementedPort {
 public:
  // A copy of Issue(); the tests edit it to play another user's change.
  std::unique_ptr<IssueData> issue = Issue();
  std::vector<std::string> calls;
  std::vector<const IssueData*> sent;
  bool return_null = false;

  // Each call returns a new clone that the caller then owns, so the guard's reads never alias the
  // stored issue. The password is not logged.
  IssueData* mc_issue_get(const std::string& username, const std::string&,
                          std::int64_t issue_id) override {
    calls.push_back("get " + username + " " + std::to_string(issue_id));
    // Lets a test see how the guard copes with a read that yields no issue.
    if (return_null) return nullptr;
    return soap::Clone(issue).release();
  }
  bool mc_issue_update(const std::string& username, const std::string&, std::int64_t issueId,
                       const IssueData* data) override {
    calls.push_back("update " + username + " " + std::to_string(issueId));
    // Keeps the pointer rather than a copy, so a test can check which record was sent; it is valid
    // only while the caller's record lives.
    sent.push_back(data);
    return true;
  }
};

// before is built before the meanwhile edit, so any edit there makes the service's issue differ
// from where the edit began. The handler row leaves last_updated alone, so the guard must compare
// the whole record, not only the date.
TEST(UpdateIssueIfUnchangedTest, SendsOnlyWhileTheIssueIsAsTheEditBegan) {
  struct Row {
    const char* name;
    std::function<void(IssueData&)> meanwhile;  // what another user did
    bool sent;
    Names changed;
  };
  const std::vector<Row> rows = {
      {"nobody changed it", [](IssueData&) {}, true, {}},
      {"another user changed the summary and the date",
       [](IssueData& i) {
         i.set_summary("Someone else's summary");
         i.set_last_updated(Date("2024-05-02T17:46:00Z"));
       },
       false, {"last_updated", "summary"}},
      {"a change within the same second of last_updated",
       [](IssueData& i) { i.set_handler(new AccountData); i.handler()->set_id(3); }, false,
       {"handler"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OneIssueService service;
    const auto before = Issue();
    row.meanwhile(*service.issue);
    IssueData changes;
    changes.set_summary("Mine");
    // r.changed lists the members that differ between before and the issue read back, and
    // r.current is that read; result follows sent here because the scripted update answers true.
    const GuardedUpdateResult r =
        UpdateIssueIfUnchanged(service, "username", "kelpmint", 12938, changes, *before);
    EXPECT_EQ(r.sent, row.sent);
    EXPECT_EQ(r.result, row.sent);
    EXPECT_EQ(r.changed, row.changed);
    ASSERT_NE(r.current, nullptr);
    EXPECT_TRUE(ChangedMembers(*service.issue, *r.current).empty()) << "current is the issue now";
    if (row.sent) {
      EXPECT_EQ(service.calls, (Names{"get username 12938", "update username 12938"}));
      ASSERT_EQ(service.sent.size(), 1u);
      EXPECT_EQ(service.sent[0], &changes) << "the caller's record is what is sent";
    } else {
      EXPECT_EQ(service.calls, (Names{"get username 12938"}));
    }
  }
}

// Passing only a date makes the guard compare last_updated alone. The stored 17:45:10Z matches the
// first row, while an earlier date or no date at all blocks the send and reports last_updated as
// changed.
TEST(UpdateIssueIfUnchangedTest, ByLastUpdatedAlone) {
  struct Row {
    const char* name;
    std::unique_ptr<soap::XSDateTime> began;
    bool sent;
  };
  Row rows[] = {{"still the same", Date("2024-05-02T17:45:10Z"), true},
                {"moved", Date("2024-05-01T08:00:00Z"), false},
                {"the edit began without one", nullptr, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OneIssueService service;
    IssueData changes;
    const GuardedUpdateResult r =
        UpdateIssueIfUnchanged(service, "u", "p", 12938, changes, row.began.get());
    EXPECT_EQ(r.sent, row.sent);
    EXPECT_EQ(r.changed, row.sent ? Names{} : Names{"last_updated"});
    EXPECT_NE(r.current, nullptr);
  }
}

// kForce skips the read, so the update goes out although the summary changed meanwhile, and no
// current record is returned.
TEST(UpdateIssueIfUnchangedTest, ForceSendsWithoutReadingAndNoIssueIsAnError) {
  OneIssueService service;
  service.issue->set_summary("Changed meanwhile");
  IssueData changes;
  const GuardedUpdateResult forced = UpdateIssueIfUnchanged(
      service, "u", "p", 12938, changes, *Issue(), UpdateCheck::kForce);
  EXPECT_TRUE(forced.sent);
  EXPECT_EQ(forced.current, nullptr);
  EXPECT_EQ(service.calls, (Names{"update u 12938"}));

  service.calls.clear();
  // A read that yields no issue throws soap::Error; only the get is logged, so no update was sent.
  service.return_null = true;
  EXPECT_THROW(UpdateIssueIfUnchanged(service, "u", "p", 12938, changes, *Issue()), soap::Error);
  EXPECT_EQ(service.calls, (Names{"get u 12938"})) << "nothing is sent";
}

}  // namespace
