// The ownership helpers beside the raw interface: adopting what operations
// return, setters that destroy what they replace, and deep copies. Meant to
// run clean under AddressSanitizer and LeakSanitizer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DestroyLog.h"
#include "mantisconnect.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/codec/RequestWriter.h"

namespace {

using namespace NS_mantisconnect;
using Log = std::vector<std::string>;

// The mistakes that compile without a warning on the raw interface, each
// written the way the helpers make safe.

TEST(Ownership, ReplacingTheStatusOfAFetchedIssueDestroysTheOldOne) {
  // Only objects made or labelled through the log are recorded, so unlabelled objects destroyed in
  // the test add nothing.
  DestroyLog log;
  auto issue = Adopt(log.Make<IssueData>("issue"));
  // Set through the raw setter, the status stays the caller's to free until the owning setter
  // below replaces it.
  issue->set_status(log.Make<ObjectRef>("fetched status"));  // as mc_issue_get hands it out
  // The owning overload destroys whatever the member held, even an object first set through the
  // raw setter.
  issue->set_status(std::make_unique<ObjectRef>());
  EXPECT_EQ(log.destroyed(), Log{"fetched status"});
  issue->status()->set_id(80);
  EXPECT_TRUE(issue->status_stored());
  issue.reset();
  // The new status goes with the issue but carries no label, so only "issue" is added.
  EXPECT_EQ(log.destroyed(), (Log{"fetched status", "issue"}));
}

TEST(Ownership, AMemberTakesAnObjectOfItsOwnNotOneOnTheStack) {
  // A record on the stack is fine as long as each member it holds was made on the heap, since the
  // note destroys its members.
  IssueNoteData note;
  note.set_view_state(std::make_unique<ObjectRef>());
  note.view_state()->set_id(10);
  note.set_date_submitted(std::make_unique<XSDateTime>("2024-05-01T10:00:00Z"));
  EXPECT_EQ(note.date_submitted()->ToString(), "2024-05-01T10:00:00Z");
}  // the note destroys both; nothing on the stack is freed

TEST(Ownership, NotesCopiedIntoAnotherIssueBelongToItAlone) {
  DestroyLog log;
  auto a = std::make_unique<IssueData>();
  auto* note = log.Make<IssueNoteData>("a.note");
  note->set_text("first");
  note->set_reporter(log.Make<AccountData>("a.note.reporter"));
  // The trailing null makes a's array two long, and the copy must keep that null element.
  a->set_notes(IssueNoteDataArray{note, nullptr});

  IssueData b;
  b.set_notes(IssueNoteDataArray{log.Make<IssueNoteData>("b.old note")});
  // Giving set_notes an array destroys the records of the array it replaces. The cloned note is
  // unlabelled, so its later end is not logged.
  b.set_notes(Clone(a->notes()));
  EXPECT_EQ(log.destroyed(), Log{"b.old note"});
  ASSERT_EQ(b.notes().length(), 2u);
  EXPECT_NE(b.notes()[0].get(), note);
  EXPECT_EQ(b.notes()[1].get(), nullptr);

  a.reset();
  // Destroying a frees the reporter before the note that holds it, nested objects first and then
  // the record.
  EXPECT_EQ(log.destroyed(), (Log{"b.old note", "a.note.reporter", "a.note"}));
  EXPECT_EQ(b.notes()[0]->text(), "first");  // b's copy outlives a
  EXPECT_NE(b.notes()[0]->reporter(), nullptr);
}

TEST(Ownership, LoopOverAnAdoptedArrayDestroysEveryRecordAfterwards) {
  DestroyLog log;
  auto* root = log.Make<ProjectData>("root");
  root->set_subprojects(ProjectDataArray{log.Make<ProjectData>("sub")});
  const ProjectDataArray returned{root, nullptr, log.Make<ProjectData>("other")};
  int seen = 0;
  // The adopted temporary lives until the loop ends, so every record is destroyed after the last
  // iteration. Null elements are skipped, and root's subproject goes before root.
  for (ProjectData* p : Adopt(returned)) seen += p != nullptr;
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(log.destroyed(), (Log{"sub", "root", "other"}));
}

// What each helper destroys, and when: <marker> lines show the moment.
TEST(Ownership, WhatEachHelperDestroysAndWhen) {
  struct Row {
    const char* name;
    std::function<void(DestroyLog&)> run;
    Log expected;
  };
  // Each row lists labels in destruction order, and a marker shows whether a destruction came
  // before or after that point.
  const std::vector<Row> rows = {
      {"adopted record goes with its nested records",
       [](DestroyLog& log) {
         auto issue = Adopt(log.Make<IssueData>("issue"));
         issue->set_handler(log.Make<AccountData>("handler"));
         log.Mark("scope end");
       },
       {"<scope end>", "handler", "issue"}},
      {"adopted array destroys its records, skipping null ones",
       [](DestroyLog& log) {
         auto refs = Adopt(ObjectRefArray{log.Make<ObjectRef>("x"), nullptr, log.Make<ObjectRef>("y")});
         EXPECT_EQ(refs.size(), 3u);
         // Index 3 equals the size, and the owner throws instead of reading past the end.
         EXPECT_THROW(refs[3], soap::ArrayIndexOutOfRange);
         log.Mark("scope end");
       },
       {"<scope end>", "x", "y"}},
      {"released array is the caller's again",
       [](DestroyLog& log) {
         ObjectRefArray raw;
         {
           auto refs = Adopt(ObjectRefArray{log.Make<ObjectRef>("x")});
           // release hands the array back and leaves the owner empty, so the owner's destruction
           // frees nothing and the caller must delete x.
           raw = refs.release();
           EXPECT_TRUE(refs.empty());
         }
         log.Mark("owner gone");
         delete raw[0].get();
       },
       {"<owner gone>", "x"}},
      {"a moved-from owner destroys nothing",
       [](DestroyLog& log) {
         auto a = Adopt(ObjectRefArray{log.Make<ObjectRef>("x")});
         auto b = std::move(a);
         log.Mark("moved");
       },
       {"<moved>", "x"}},
      {"move assignment destroys the target's records first",
       [](DestroyLog& log) {
         auto a = Adopt(ObjectRefArray{log.Make<ObjectRef>("x")});
         auto b = Adopt(ObjectRefArray{log.Make<ObjectRef>("y")});
         // Move assignment destroys y, which the target held, before taking x. The marker then
         // shows x lasting to the end of the scope.
         b = std::move(a);
         log.Mark("assigned");
       },
       {"y", "<assigned>", "x"}},
      {"reset keeps the records the new array holds too",
       [](DestroyLog& log) {
         auto* y = log.Make<ObjectRef>("y");
         auto refs = Adopt(ObjectRefArray{log.Make<ObjectRef>("x"), y});
         // Only x, which the new array lacks, is destroyed now. y is in both arrays and survives
         // the reset.
         refs.reset(ObjectRefArray{y, log.Make<ObjectRef>("z")});
         log.Mark("reset");
       },
       {"x", "<reset>", "y", "z"}},
      {"owning record setter destroys what it replaces",
       [](DestroyLog& log) {
         FilterData filter;
         filter.set_owner(log.Make<AccountData>("o1"));
         filter.set_owner(Adopt(log.Make<AccountData>("o2")));
         log.Mark("replaced");
       },
       {"o1", "<replaced>", "o2"}},
      {"owning date setter destroys what it replaces",
       [](DestroyLog& log) {
         TagData tag;
         tag.set_date_created(log.Make<XSDateTime>("d1"));
         tag.set_date_created(Adopt(log.Make<XSDateTime>("d2")));
         log.Mark("replaced");
       },
       {"d1", "<replaced>", "d2"}},
      {"owning setter given the object the member holds keeps it",
       [](DestroyLog& log) {
         IssueData issue;
         issue.set_status(log.Make<ObjectRef>("s"));
         // Given the pointer the member already holds, the owning setter keeps it instead of
         // destroying it, so s is freed once, with the issue.
         issue.set_status(std::unique_ptr<ObjectRef>(issue.status()));
         log.Mark("set again");
       },
       {"<set again>", "s"}},
      {"owning array setter destroys the records it replaces, not those given again",
       [](DestroyLog& log) {
         auto* n2 = log.Make<IssueNoteData>("n2");
         IssueData issue;
         issue.set_notes(IssueNoteDataArray{log.Make<IssueNoteData>("n1"), n2});
         // n2 appears in both arrays, so only n1 is destroyed at the replacement.
         issue.set_notes(Adopt(IssueNoteDataArray{n2, log.Make<IssueNoteData>("n3")}));
         log.Mark("replaced");
       },
       {"n1", "<replaced>", "n2", "n3"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own log, so labels and destructions never carry over between rows.
    DestroyLog log;
    row.run(log);
    EXPECT_EQ(log.destroyed(), row.expected);
  }
}

// Writes the issue as an mc_issue_update request with a fixed user, password and id. Two texts
// compare equal only if every stored member is written the same way.
std::string UpdateRequest(const IssueData* issue) {
  const soap::Arg args[] = {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Integer(1),
                            soap::Arg::Record(issue)};
  return soap::WriteRequest(ServiceNamespace, kOperations[Op::mc_issue_update], args);
}

TEST(Ownership, CloneIsDeepAndTravelsExactlyLikeTheOriginal) {
  auto issue = std::make_unique<IssueData>();
  issue->set_id(12938);
  issue->set_summary("Crash on save");
  // Setting false still raises the sticky flag, so the copy must write it too.
  issue->set_sticky(false);
  auto status = std::make_unique<ObjectRef>();
  status->set_id(50);
  status->set_name("assigned");
  issue->set_status(std::move(status));
  issue->set_last_updated(std::make_unique<XSDateTime>("2024-05-01T10:00:00.25-05:00"));
  auto note = std::make_unique<IssueNoteData>();
  note->set_text("see log");
  note->set_reporter(std::make_unique<AccountData>());
  issue->set_notes(IssueNoteDataArray{note.release()});
  issue->set_tags(ObjectRefArray{new ObjectRef, nullptr});
  // A present but empty array is stored apart from an absent one, and the request text shows the
  // difference.
  issue->set_custom_fields(CustomFieldValueForIssueDataArray{});  // present, empty

  auto copy = Clone(issue.get());
  EXPECT_EQ(UpdateRequest(copy.get()), UpdateRequest(issue.get()));
  // A member never set stays unset in the copy.
  EXPECT_FALSE(copy->handler_stored());
  EXPECT_NE(copy->status(), issue->status());
  EXPECT_NE(copy->last_updated(), issue->last_updated());
  EXPECT_NE(copy->notes()[0].get(), issue->notes()[0].get());
  EXPECT_NE(copy->notes()[0]->reporter(), issue->notes()[0]->reporter());
  // Copying an array value shares its storage, as RecordArrays shows. Clone must give the copy
  // storage of its own.
  EXPECT_FALSE(copy->notes().storage().shares_storage_with(issue->notes().storage()));
  EXPECT_EQ(copy->tags()[1].get(), nullptr);

  copy->status()->set_id(80);
  // Changing the copy's status leaves the original at 50, so the copy holds a separate object.
  EXPECT_EQ(issue->status()->id(), 50);

  // Cloning a null pointer gives null rather than throwing.
  EXPECT_EQ(Clone(static_cast<const IssueData*>(nullptr)), nullptr);
  IssueHeaderData header;
  header.notes_count = 3;
  header.last_updated = new XSDateTime("2024-01-02T03:04:05Z");
  // Clone also works on the plain header record, copying its date into a new object of equal
  // value.
  auto header_copy = Clone(&header);
  EXPECT_EQ(header_copy->notes_count, 3);
  EXPECT_EQ(*header_copy->last_updated, *header.last_updated);
  EXPECT_NE(header_copy->last_updated, header.last_updated);
}

}  // namespace
