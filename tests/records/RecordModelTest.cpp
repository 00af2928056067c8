// The record model: presence flags, setters, shared arrays, ownership and
// the order in which records are torn down.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "DestroyLog.h"
#include "mantisconnect.h"

namespace {

using namespace NS_mantisconnect;

TEST(RecordModel, NewRecordHasEveryFlagLoweredAndDefaults) {
  IssueData issue;
  // The member table lists every member with its index. Each IssueData member is optional, and
  // none is stored in a new record.
  for (const soap::MemberInfo& m : IssueData::kType.members) {
    SCOPED_TRACE(std::string(m.name));
    EXPECT_TRUE(m.optional);
    EXPECT_FALSE(issue.IsStored(m.index));
  }
  // Getters of unset members give zero, null, an empty array, false and an empty string.
  EXPECT_EQ(issue.id(), 0);
  EXPECT_EQ(issue.status(), nullptr);
  EXPECT_EQ(issue.last_updated(), nullptr);
  EXPECT_EQ(issue.notes().length(), 0u);
  EXPECT_FALSE(issue.sticky());
  EXPECT_TRUE(issue.summary().empty());
}

TEST(RecordModel, EverySetterRaisesItsOwnFlagWhateverTheValue) {
  CustomFieldDefinitionData def;
  // Each setter raises its flag even for false, an empty string, null or zero, so presence never
  // depends on the value.
  def.set_require_closed(false);
  def.set_possible_values("");
  def.set_field(nullptr);
  def.set_length_min(0);
  for (const soap::MemberInfo& m : CustomFieldDefinitionData::kType.members) {
    SCOPED_TRACE(std::string(m.name));
    // Exactly the four members set above may report stored.
    const bool expected = m.name == "require_closed" || m.name == "possible_values" ||
                          m.name == "field" || m.name == "length_min";
    EXPECT_EQ(def.IsStored(m.index), expected);
  }
  EXPECT_TRUE(def.require_closed_stored());
  EXPECT_FALSE(def.require_update_stored());
}

TEST(RecordModel, MemberTablesFollowDeclarationOrder) {
  const std::vector<std::string_view> expected = {
      "id", "view_state", "last_updated", "project", "category", "priority", "severity",
      "status", "reporter", "summary", "version", "build", "platform", "os", "os_build",
      "reproducibility", "date_submitted", "sponsorship_total", "handler", "projection", "eta",
      "resolution", "fixed_in_version", "target_version", "description", "steps_to_reproduce",
      "additional_information", "attachments", "relationships", "notes", "custom_fields",
      "due_date", "monitors", "sticky", "tags"};
  std::vector<std::string_view> actual;
  for (const auto& m : IssueData::kType.members) actual.push_back(m.name);
  // The table keeps declaration order, and request writing and destruction both follow it.
  EXPECT_EQ(actual, expected);
  // For an array member, record_type points at the type table of its elements. Index 27 is
  // attachments and index 34 is tags.
  EXPECT_EQ(IssueData::kType.members[27].record_type, &AttachmentData::kType);
  EXPECT_EQ(IssueData::kType.members[34].record_type, &ObjectRef::kType);
}

TEST(RecordModel, IssueHeaderDataIsPlainDataAlwaysPresent) {
  IssueHeaderData header;
  // This record has no presence flags, so each member counts as stored and its fields are written
  // directly.
  EXPECT_FALSE(IssueHeaderData::kType.has_presence_flags);
  for (const soap::MemberInfo& m : IssueHeaderData::kType.members) {
    EXPECT_FALSE(m.optional);
    EXPECT_TRUE(header.IsStored(m.index));
  }
  header.notes_count = 4;
  header.summary = "s";
  EXPECT_EQ(header.notes_count, 4);
}

TEST(RecordModel, ReplacingANestedObjectHandsTheOldOneBack) {
  DestroyLog log;
  ObjectRef* first = log.Make<ObjectRef>("first");
  {
    auto* filter = new FilterData;
    auto* owner1 = log.Make<AccountData>("owner1");
    auto* owner2 = log.Make<AccountData>("owner2");
    // The raw setter does not destroy the owner it replaces, so owner1 stays the caller's while
    // the filter destroys only owner2.
    filter->set_owner(owner1);
    filter->set_owner(owner2);
    delete filter;
    EXPECT_EQ(log.destroyed(), std::vector<std::string>{"owner2"});
    delete owner1;  // still the caller's
  }
  IssueData issue;
  issue.set_status(first);
  // Setting null through the raw setter leaves the flag raised and does not free first, so the
  // test deletes first itself.
  issue.set_status(nullptr);
  EXPECT_TRUE(issue.status_stored());
  delete first;
}

TEST(RecordModel, ProjectTreeIsDestroyedDepthFirstInIndexOrder) {
  DestroyLog log;
  auto* root = log.Make<ProjectData>("root");
  auto* child1 = log.Make<ProjectData>("child1");
  auto* child2 = log.Make<ProjectData>("child2");
  auto* grandchild = log.Make<ProjectData>("grandchild");
  child1->set_status(log.Make<ObjectRef>("child1.status"));
  child1->set_subprojects(ProjectDataArray{grandchild});
  root->set_view_state(log.Make<ObjectRef>("root.view_state"));
  root->set_subprojects(ProjectDataArray{child1, nullptr, child2});
  // Deleting through the base pointer still runs the whole teardown. Each record destroys its
  // single objects, then its array elements in index order, skipping nulls, and finally itself.
  delete static_cast<soap::RecordBase*>(root);
  EXPECT_EQ(log.destroyed(), (std::vector<std::string>{"root.view_state", "child1.status",
                                                       "grandchild", "child1", "child2", "root"}));
}

TEST(RecordModel, IssueDestroysObjectsInMemberOrderThenArrayElements) {
  DestroyLog log;
  auto* issue = log.Make<IssueData>("issue");
  issue->set_resolution(log.Make<ObjectRef>("resolution"));
  issue->set_due_date(log.Make<soap::XSDateTime>("due_date"));
  // The setters run out of member order on purpose. Destruction follows the member table
  // (last_updated, status, resolution, due_date), then the arrays in member order (attachments,
  // notes, tags).
  issue->set_status(log.Make<ObjectRef>("status"));
  issue->set_last_updated(log.Make<soap::XSDateTime>("last_updated"));
  auto* note1 = log.Make<IssueNoteData>("note1");
  note1->set_reporter(log.Make<AccountData>("note1.reporter"));
  auto* note2 = log.Make<IssueNoteData>("note2");
  note2->set_reporter(log.Make<AccountData>("note2.reporter"));
  issue->set_notes(IssueNoteDataArray{note1, note2});
  issue->set_tags(ObjectRefArray{log.Make<ObjectRef>("tag1"), nullptr, log.Make<ObjectRef>("tag2")});
  issue->set_attachments(AttachmentDataArray{log.Make<AttachmentData>("attachment")});
  delete issue;
  EXPECT_EQ(log.destroyed(),
            (std::vector<std::string>{"last_updated", "status", "resolution", "due_date",
                                      "attachment", "note1.reporter", "note1", "note2.reporter",
                                      "note2", "tag1", "tag2", "issue"}));
}

TEST(RecordModel, SearchResultDestroysEveryResultWithWhatItHolds) {
  DestroyLog log;
  auto* result = new TagDataSearchResult;
  std::vector<TagData*> tags;
  for (const char* name : {"a", "b"}) {
    auto* tag = log.Make<TagData>(name);
    tag->set_user_id(log.Make<AccountData>(std::string(name) + ".user"));
    tag->set_date_created(log.Make<soap::XSDateTime>(std::string(name) + ".created"));
    tag->set_date_updated(log.Make<soap::XSDateTime>(std::string(name) + ".updated"));
    tags.push_back(tag);
  }
  // Each result is destroyed after its user and its two dates, and the null element between them
  // is skipped.
  result->set_results(TagDataArray{tags[0], nullptr, tags[1]});
  result->set_total_results(40);
  delete result;
  EXPECT_EQ(log.destroyed(), (std::vector<std::string>{"a.user", "a.created", "a.updated", "a",
                                                       "b.user", "b.created", "b.updated", "b"}));
}

TEST(RecordArrays, SharingCountsAndSelfAssignment) {
  // use_count counts the array values sharing one storage, and a new array has one.
  ObjectRefArray tags(3);
  EXPECT_EQ(tags.use_count(), 1);
  IssueData issue;
  issue.set_tags(tags);
  EXPECT_EQ(tags.use_count(), 2);
  // Setting the array the member already holds changes neither the count nor the flag.
  issue.set_tags(issue.tags());  // the array it already holds
  EXPECT_EQ(tags.use_count(), 2);
  EXPECT_TRUE(issue.tags_stored());
  EXPECT_TRUE(issue.tags().storage().shares_storage_with(tags.storage()));

  // An element written through the caller's value is the member's element.
  auto* tag = new ObjectRef;
  // A write through the caller's value lands in the shared storage, so the member sees it too.
  tags[0] = tag;
  EXPECT_EQ(issue.tags()[0].get(), tag);

  // Replacing the member's array releases the old storage only.
  issue.set_tags(ObjectRefArray{});
  EXPECT_EQ(tags.use_count(), 1);
  // tag can still be reached through the caller's array afterwards, so the test frees it itself.
  EXPECT_EQ(tags[0].get(), tag);
  delete tag;
}

TEST(RecordArrays, IndexOutsideTheArrayThrowsWithIndexAndLength) {
  ObjectRefArray refs(3);
  // -1, the length 3 and a far index all throw, and the exception carries both the index and the
  // length. An empty TextArray throws even at 0.
  for (std::ptrdiff_t index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    try {
      (void)refs[index].get();
      FAIL() << "no exception";
    } catch (const soap::ArrayIndexOutOfRange& e) {
      EXPECT_EQ(e.index(), index);
      EXPECT_EQ(e.length(), 3u);
    }
  }
  soap::TextArray texts;
  EXPECT_THROW(texts[0], soap::ArrayIndexOutOfRange);
}

TEST(RecordArrays, ResizingASharedArrayLeavesTheOtherValueAlone) {
  soap::TextArray a{"x", "y"};
  soap::TextArray b = a;
  // Resizing b gives it storage of its own first, so a keeps two elements and the new third
  // element starts empty.
  b.set_length(3);
  EXPECT_EQ(a.length(), 2u);
  EXPECT_EQ(b.length(), 3u);
  EXPECT_EQ(b[1], "y");
  EXPECT_TRUE(b[2].empty());
  a[0] = "changed";
  // After the split, a write through a no longer reaches b.
  EXPECT_EQ(b[0], "x");
}

}  // namespace
