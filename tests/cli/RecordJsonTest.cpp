// Records as JSON both ways, with no service: what is printed for a record,
// which JSON comes back unchanged through a record, and how bad JSON is
// reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "RecordJson.h"
#include "UsageError.h"
#include "mantisconnect/binding/mantisconnect.h"

namespace {

using namespace NS_mantisconnect;
using nlohmann::json;
using nlohmann::ordered_json;
using trackdesk::cli::RecordFromJson;
using trackdesk::cli::RecordToJson;
using trackdesk::cli::UsageError;

// Members print in IssueData's member order, not the order they were set: summary is set before id
// but prints after it, and only members that were set appear.
TEST(RecordJsonTest, PrintsThePresentMembersInMemberOrder) {
  IssueData issue;
  issue.set_summary("");                    // present though empty
  issue.set_id(0);                          // present though zero
  issue.set_handler(nullptr);               // present and null
  // The date-time keeps its offset and fraction exactly as written; it is not normalized to UTC.
  issue.set_due_date(new XSDateTime("2024-06-30T08:05:00.25-05:00"));
  auto* note = new IssueNoteData;
  note->set_text("first");
  // A null element in the array prints as null, not as an empty object.
  issue.set_notes(IssueNoteDataArray{note, nullptr});
  issue.set_sticky(false);

  EXPECT_EQ(RecordToJson(&issue).dump(),
            R"({"id":0,"summary":"","handler":null,"notes":[{"text":"first"},null],)"
            R"("due_date":"2024-06-30T08:05:00.25-05:00","sticky":false})");
  EXPECT_EQ(RecordToJson(nullptr).dump(), "null");
  // `status` was never set, so it is absent rather than null.
  EXPECT_EQ(RecordToJson(&issue).dump().find("status"), std::string::npos);
}

// Issue headers print every member, set or not: the object size equals the type's member count,
// and an unset summary shows as "".
TEST(RecordJsonTest, IssueHeadersHaveEveryMember) {
  IssueHeaderData header;
  header.id = 7;
  const ordered_json out = RecordToJson(&header);
  EXPECT_EQ(out.size(), IssueHeaderData::kType.members.size());
  EXPECT_EQ(out["id"], 7);
  EXPECT_EQ(out["summary"], "");
}

// JSON that must come back exactly as it went in: what it leaves out stays
// out, null stays null, and integers keep all 64 bits.
TEST(RecordJsonTest, RoundTripKeepsPresenceAndExactValues) {
  // ordered_json compares objects in order, so each case lists its members in IssueData's member
  // order.
  const char* cases[] = {
      R"({})",
      R"({"summary":"only this"})",
      R"({"id":9223372036854775807,"sponsorship_total":-9223372036854775808})",
      R"({"id":9007199254740993})",  // 2^53 + 1: not a double
      R"({"handler":null,"notes":[],"due_date":null})",
      R"({"status":{"id":80},"notes":[{"id":1,"text":"a\u0000b"},null]})",
      R"({"last_updated":"-0044-03-15T12:00:00.123456Z","sticky":true})",
      R"({"custom_fields":[{"field":{"id":3,"name":"Estimate"},"value":"3"}]})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // The text is read with unordered json; "issue" is the root of the path used in error
    // messages.
    const std::unique_ptr<soap::RecordBase> issue = RecordFromJson(json::parse(text), IssueData::kType, "issue");
    ASSERT_NE(issue, nullptr);
    EXPECT_EQ(RecordToJson(issue.get()), ordered_json::parse(text));
  }
}

// An explicit null marks the member as stored. A record member becomes nullptr and a string member
// becomes "", while a member left out stays unstored.
TEST(RecordJsonTest, NullSetsTheMemberAndRaisesItsFlag) {
  const auto record = RecordFromJson(json::parse(R"({"handler":null,"summary":null})"), IssueData::kType, "issue");
  const auto& issue = static_cast<const IssueData&>(*record);
  EXPECT_TRUE(issue.handler_stored());
  EXPECT_EQ(issue.handler(), nullptr);
  EXPECT_TRUE(issue.summary_stored());
  EXPECT_EQ(issue.summary(), "");
  EXPECT_FALSE(issue.status_stored());
}

// Each message is looked for as a part of what(), so a case only has to give the start of its
// message.
TEST(RecordJsonTest, BadJsonNamesTheMemberByItsPath) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"summry":"x"})", R"(issue: IssueData has no member "summry")"},
      {R"({"status":{"idd":3}})", R"(issue.status: ObjectRef has no member "idd")"},
      {R"({"id":"12"})", "issue.id: expected a 64-bit integer, found string"},
      {R"({"id":1.5})", "issue.id: expected a 64-bit integer, found the number 1.5"},
      {R"({"id":null})", "issue.id: expected a 64-bit integer, found null"},
      {R"({"id":9223372036854775808})", "issue.id: 9223372036854775808 is outside the 64-bit integer range"},
      {R"({"id":-9223372036854775809})", "issue.id: expected a 64-bit integer, found the number"},
      {R"({"sticky":1})", "issue.sticky: expected true or false, found the number 1"},
      {R"({"summary":7})", "issue.summary: expected a string, found the number 7"},
      {R"({"status":[]})", "issue.status: expected an object (ObjectRef) or null, found array"},
      {R"({"notes":{}})", "issue.notes: expected an array of IssueNoteData or null, found object"},
      {R"({"notes":[{"text":"a"},{"text":false}]})", "issue.notes[1].text: expected a string, found boolean"},
      {R"({"due_date":"2024-13-01"})", R"(issue.due_date: "2024-13-01" is not a date-time)"},
      {R"([])", "issue: expected an object (IssueData) or null, found array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      RecordFromJson(json::parse(c.json), IssueData::kType, "issue");
      // Reached only if RecordFromJson returned without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Nesting 100000 levels deep must be rejected with a UsageError instead of being followed level by
// level.
TEST(RecordJsonTest, DeepNestingIsRefusedNotFollowed) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += R"({"subprojects":[)";
  text += "{}";
  for (int i = 0; i < 100000; ++i) text += "]}";
  const json value = json::parse(text);
  EXPECT_THROW(RecordFromJson(value, ProjectData::kType, "project"), UsageError);
}

TEST(RecordJsonTest, MalformedJsonGivesLineAndColumn) {
  try {
    trackdesk::cli::ParseJson("{\n  \"id\": 1,\n  \"x\" 2\n}", "--issue from 'i.json'");
    ADD_FAILURE() << "accepted";
  } catch (const UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("--issue from 'i.json': malformed JSON"), std::string::npos) << e.what();
    // Only the line is pinned; the column number is not checked.
    EXPECT_NE(std::string(e.what()).find("line 3, column"), std::string::npos) << e.what();
  }
}

}  // namespace
