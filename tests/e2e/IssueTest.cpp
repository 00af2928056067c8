// Issues and what hangs off them, each change read back through
// mc_issue_get or the operation that lists it.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/Describe.h"
#include "support/E2eFixture.h"

namespace e2e {
namespace {

using e2e::Join;
using e2e::RefText;

using NS_mantisconnect::AccountData;
using NS_mantisconnect::AccountDataArray;
using NS_mantisconnect::IssueData;
using NS_mantisconnect::IssueNoteData;
using NS_mantisconnect::IssueNoteDataArray;
using NS_mantisconnect::ObjectRefArray;
using NS_mantisconnect::RelationshipData;
using NS_mantisconnect::TagData;
using NS_mantisconnect::TagDataArray;
using soap::XSDateTime;

// Default project for AddIssue and for the lifecycle test, which reads it back as "5 Sandbox".
constexpr std::int64_t kSandbox = 5;

// "a,b,c" from one text per element.
std::string DateText(const XSDateTime* date) { return date ? date->ToString() : "(null)"; }

// Works for any record type with a name() member; a null record prints as "(null)", so a missing
// reference shows up in the failure message instead of crashing the test.
template <class R>
std::string NameOf(const R* record) {
  return record ? record->name() : "(null)";
}

// Fixture for the issue tests; every call goes through port() as the developer account, so
// reporters, note authors and tag creators read back as "username".
class IssueTest : public E2eTest {
 protected:
  // Adds an issue with only the required members and returns its id.
  std::int64_t AddIssue(const std::string& summary, std::int64_t project = kSandbox,
                        const std::string& category = "General") {
    // Only project, category and summary are set, so every other member reaches the service unset
    // and takes the service's default, such as status "10 new".
    IssueData draft;
    draft.set_project(RefId(project));
    draft.set_category(category);
    draft.set_summary(summary);
    const std::int64_t id = port().mc_issue_add(kDeveloper.user, kDeveloper.password, &draft);
    // EXPECT rather than ASSERT, so the caller still gets the returned id even when it is not
    // above 12940.
    EXPECT_GT(id, 12940);
    return id;
  }

  // The issue as the service holds it; a null result fails the test.
  std::unique_ptr<IssueData> Get(std::int64_t id) {
    // Adopt gives the returned record an owner, so each Get frees its issue when the pointer goes
    // out of scope; a fault raised by the port call passes straight through to the caller.
    auto issue = Adopt(port().mc_issue_get(kDeveloper.user, kDeveloper.password, id));
    if (!issue) throw std::runtime_error("mc_issue_get(" + std::to_string(id) + ") returned null");
    return issue;
  }
};

TEST_F(IssueTest, SeededIssueArrivesWhole) {
  const auto issue = Get(12938);
  ASSERT_NE(issue, nullptr);
  // Counting the stored members against the type's full member list shows that no member was left
  // out of the reply, including members the rows below do not check.
  EXPECT_EQ(StoredMembers(*issue).size(), IssueData::kType.members.size())
      << "the service sends every member of this issue";

  // The link is built from the endpoint: everything before "api/soap/", then download.php with the
  // first attachment's id. If "api/soap/" is not found, find returns npos and substr keeps the
  // whole endpoint. With no attachments, the actual value in the download_url row is empty and the
  // row fails.
  const std::string download =
      endpoint().substr(0, endpoint().find("api/soap/")) + "download.php?kind=issue&id=1";
  // Each row pairs a member name with its formatted value and the expected text. All values are
  // computed before the loop, so a throw in any formatter ends the test before any row is
  // compared. A null reporter or handler yields an empty string, which fails its row.
  const struct {
    const char* name;
    std::string actual;
    std::string expected;
  } rows[] = {
      {"id", std::to_string(issue->id()), "12938"},
      {"project", RefText(issue->project()), "1 Tidewater"},
      {"category", issue->category(), "UI"},
      {"status", RefText(issue->status()), "50 assigned"},
      {"resolution", RefText(issue->resolution()), "10 open"},
      {"priority", RefText(issue->priority()), "40 high"},
      {"severity", RefText(issue->severity()), "60 major"},
      {"reproducibility", RefText(issue->reproducibility()), "10 always"},
      {"projection", RefText(issue->projection()), "50 minor fix"},
      {"eta", RefText(issue->eta()), "30 2-3 days"},
      {"view_state", RefText(issue->view_state()), "10 public"},
      {"reporter", issue->reporter() ? issue->reporter()->name() + " <" + issue->reporter()->email() + ">" : "",
       "pellow <pellow@trackdesk.invalid>"},
      {"handler", issue->handler() ? std::to_string(issue->handler()->id()) + " " + issue->handler()->real_name() : "",
       "2 Demo Developer"},
      {"date_submitted", DateText(issue->date_submitted()), "2024-03-14T09:26:53Z"},
      {"due_date", DateText(issue->due_date()), "2024-06-30T00:00:00Z"},
      {"sponsorship_total", std::to_string(issue->sponsorship_total()), "25"},
      {"sticky", issue->sticky() ? "true" : "false", "false"},
      {"fixed_in_version", issue->fixed_in_version(), ""},
      {"steps_to_reproduce", issue->steps_to_reproduce(), "1. Open an issue.\n2. Pick a status.\n3. Press Refresh."},
      {"additional_information", issue->additional_information(),
       "Seen on 1.1.0 and on the nightly build; not on 1.0.0. \u00dcn\u00efc\u00f6d\u00e9 \u2713."},
      {"notes", Join(issue->notes(), [](const IssueNoteData& n) {
         // Notes keep the order the service lists them, each as reporter/view state/time
         // tracking/date, joined with commas.
         return NameOf(n.reporter()) + "/" + RefText(n.view_state()) + "/" + std::to_string(n.time_tracking()) +
                "/" + DateText(n.date_submitted());
       }),
       "tarnwick/10 public/0/2024-03-15T08:00:00Z,username/10 public/30/2024-04-02T13:20:00Z,"
       "pellow/50 private/0/2024-05-02T17:45:10Z"},
      {"tags", Join(issue->tags(), [](const auto& t) { return RefText(&t); }), "1 regression,2 ui"},
      {"attachments", Join(issue->attachments(), [](const auto& a) {
         // Each attachment reads as filename, byte size, content type and uploader id, e.g.
         // "trace.log 65 text/plain by 2".
         return a.filename() + " " + std::to_string(a.size()) + " " + a.content_type() + " by " +
                std::to_string(a.user_id());
       }),
       "screenshot.png 264 image/png by 3,trace.log 65 text/plain by 2"},
      {"download_url", issue->attachments().length() ? issue->attachments()[0]->download_url() : "", download},
      {"relationships", Join(issue->relationships(), [](const RelationshipData& r) {
         // The type is printed by id and name, followed by the other issue's id, e.g. "4 has
         // duplicate 12935".
         return RefText(r.type()) + " " + std::to_string(r.target_id());
       }),
       "1 related to 12931,4 has duplicate 12935"},
      {"monitors", Join(issue->monitors(), [](const AccountData& a) { return a.name(); }), "tarnwick,username"},
      {"custom_fields", Join(issue->custom_fields(), [](const auto& c) {
         // A custom field whose field reference is null prints as "(null)=value".
         return NameOf(c.field()) + "=" + c.value();
       }),
       "Browser=Firefox,Customer=Saltmarsh Ferries,Estimate=3"},
  };
  // SCOPED_TRACE tags each failure with the row name, and EXPECT_EQ carries on, so every
  // mismatching row is reported in one run.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.actual, row.expected);
  }

  // An issue without handler and due date: the service leaves them out.
  const auto sparse = Get(12927);
  ASSERT_NE(sparse, nullptr);
  // The _stored flags tell a member left out of the reply from one sent empty: handler and due
  // date are absent, while notes are present with no elements.
  EXPECT_FALSE(sparse->handler_stored());
  EXPECT_EQ(sparse->handler(), nullptr);
  EXPECT_FALSE(sparse->due_date_stored());
  EXPECT_EQ(sparse->due_date(), nullptr);
  EXPECT_TRUE(sparse->notes_stored());
  EXPECT_EQ(sparse->notes().length(), 0u);
}

TEST_F(IssueTest, FindingIssues) {
  const auto& u = kDeveloper;
  const struct {
    const char* name;
    // Each row holds a call on the port, so all lookups share one loop and one trace label;
    // results are widened to int64 so boolean and id answers compare alike. The unknown-summary
    // row differs from the known one only by a trailing blank, so the lookup must match exactly.
    std::function<std::int64_t(NS_mantisconnect::MantisConnectPortType&)> call;
    std::int64_t expected;
  } rows[] = {
      {"exists", [&](auto& p) { return std::int64_t{p.mc_issue_exists(u.user, u.password, 12938)}; }, 1},
      {"exists_not", [&](auto& p) { return std::int64_t{p.mc_issue_exists(u.user, u.password, 999)}; }, 0},
      {"exists_beyond_32_bits",
       [&](auto& p) {
         // The id is 12938 plus 2^32, i.e. 4294980234; if the id were cut to 32 bits it would
         // become 12938, which exists, and the result would be 1 instead of 0.
         return std::int64_t{p.mc_issue_exists(u.user, u.password, 12938 + (std::int64_t{1} << 32))};
       },
       0},
      {"biggest_in_subtree", [&](auto& p) { return p.mc_issue_get_biggest_id(u.user, u.password, 2); }, 12939},
      {"biggest_in_empty_project", [&](auto& p) { return p.mc_issue_get_biggest_id(u.user, u.password, 6); }, 0},
      {"id_from_summary", [&](auto& p) { return p.mc_issue_get_id_from_summary(u.user, u.password, "Add dark theme"); },
       12933},
      {"id_from_unknown_summary",
       [&](auto& p) { return p.mc_issue_get_id_from_summary(u.user, u.password, "Add dark theme "); }, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.call(port()), row.expected);
  }
}

TEST_F(IssueTest, AddGetUpdateDelete) {
  // The summary mixes markup, an entity, quotes and non-ASCII characters, so it must be escaped on
  // the way out and read back unchanged, including through the lookup by summary.
  const std::string summary = "Lifecycle <b>&amp;</b> \"quoted\" \u2013 \u2713";
  // 5 << 32 is 21474836480, which does not fit in 32 bits, so reading back the same total shows
  // the member travels as a 64-bit value.
  const std::int64_t big_sum = std::int64_t{5} << 32;
  IssueData draft;
  draft.set_project(RefId(kSandbox));
  draft.set_category("General");
  draft.set_summary(summary);
  // The description holds a newline, a tab and the CDATA end marker "]]>", none of which may be
  // altered in transit.
  draft.set_description("line one\nline two\ttabbed ]]> end");
  draft.set_priority(RefId(40));
  // Severity is given by name and the handler by account name only; the reads below expect them
  // resolved to "50 minor" and account id 2.
  draft.set_severity(RefName("minor"));
  auto* handler = new AccountData;
  handler->set_name("username");
  draft.set_handler(handler);
  // 23:30 at +02:00 is 21:30 UTC, the value checked after the add.
  draft.set_due_date(new XSDateTime("2025-01-31T23:30:00+02:00"));
  draft.set_sticky(true);
  draft.set_sponsorship_total(big_sum);
  draft.set_monitors(AccountDataArray{AccountId(4)});
  draft.set_tags(ObjectRefArray{RefId(3)});
  auto* note = new IssueNoteData;
  note->set_text("Filed by the end-to-end test.");
  draft.set_notes(IssueNoteDataArray{note});

  // ASSERT stops here on failure, since every later step uses this id.
  const std::int64_t id = port().mc_issue_add(kDeveloper.user, kDeveloper.password, &draft);
  ASSERT_GT(id, 12940);
  EXPECT_TRUE(port().mc_issue_exists(kDeveloper.user, kDeveloper.password, id));
  EXPECT_EQ(port().mc_issue_get_id_from_summary(kDeveloper.user, kDeveloper.password, summary), id);
  EXPECT_EQ(port().mc_issue_get_biggest_id(kDeveloper.user, kDeveloper.password, kSandbox), id);

  const auto added = Get(id);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->id(), id);
  EXPECT_EQ(added->summary(), summary);
  EXPECT_EQ(added->description(), draft.description());
  EXPECT_EQ(RefText(added->project()), "5 Sandbox");
  EXPECT_EQ(RefText(added->priority()), "40 high");
  EXPECT_EQ(RefText(added->severity()), "50 minor");
  // Status was not sent; "10 new" is what the service assigns.
  EXPECT_EQ(RefText(added->status()), "10 new");
  EXPECT_EQ(NameOf(added->reporter()), "username");
  ASSERT_NE(added->handler(), nullptr);
  EXPECT_EQ(added->handler()->id(), 2);
  EXPECT_EQ(DateText(added->due_date()), "2025-01-31T21:30:00Z") << "stored in UTC";
  EXPECT_TRUE(added->sticky());
  EXPECT_EQ(added->sponsorship_total(), big_sum);
  EXPECT_EQ(Ids(added->monitors()), std::vector<std::int64_t>{4});
  EXPECT_EQ(Join(added->tags(), [](const auto& t) { return t.name(); }), "crash");
  EXPECT_EQ(Join(added->notes(), [](const auto& n) { return n.text(); }), note->text());
  EXPECT_NE(added->date_submitted(), nullptr);

  // A change carries only what changes; nil clears the handler and due date.
  IssueData change;
  // The change carries four members; every member it leaves out should stay as stored.
  change.set_summary(summary + " (edited)");
  change.set_status(RefName("resolved"));
  change.set_handler(nullptr);
  change.set_due_date(nullptr);
  EXPECT_TRUE(port().mc_issue_update(kDeveloper.user, kDeveloper.password, id, &change));
  const auto updated = Get(id);
  ASSERT_NE(updated, nullptr);
  EXPECT_EQ(updated->summary(), change.summary());
  EXPECT_EQ(RefText(updated->status()), "80 resolved");
  EXPECT_FALSE(updated->handler_stored());
  EXPECT_FALSE(updated->due_date_stored());
  // Apart from the five listed members, the record must read back exactly as it did after the add.
  EXPECT_EQ(DiffRecords(added.get(), updated.get(),
                        {"summary", "status", "handler", "due_date", "last_updated"}),
            std::vector<std::string>{});

  // After deletion, get, update and delete must each fault with the same "does not exist" text.
  EXPECT_TRUE(port().mc_issue_delete(kDeveloper.user, kDeveloper.password, id));
  EXPECT_FALSE(port().mc_issue_exists(kDeveloper.user, kDeveloper.password, id));
  const std::string gone = "Issue '" + std::to_string(id) + "' does not exist.";
  // The expected text differs from Get's own "returned null" message, so this passes only if
  // mc_issue_get itself faults.
  EXPECT_TRUE(FaultsWith([&] { Get(id); }, gone));
  EXPECT_TRUE(FaultsWith([&] { port().mc_issue_update(kDeveloper.user, kDeveloper.password, id, &change); }, gone));
  EXPECT_TRUE(FaultsWith([&] { port().mc_issue_delete(kDeveloper.user, kDeveloper.password, id); }, gone));
}

// Texts arrive as they were sent, byte for byte; a text that XML cannot
// carry is refused before anything is sent.
TEST_F(IssueTest, TextsSurviveTheWire) {
  const std::int64_t id = AddIssue("Texts");
  const struct {
    const char* name;
    std::string text;
    bool sendable;
  } rows[] = {
      {"crlf", "one\r\ntwo", true},
      {"lone_cr", "one\rtwo", true},
      {"outer_blanks_and_tab", "  lead\ttrail  ", true},
      {"blanks_only", "   ", true},
      {"markup", "<a href=\"x\">&amp;</a> ]]> &#13;", true},
      {"beyond_the_bmp", "emoji \xF0\x9F\x98\x80 and \xC2\xA0nbsp", true},
      {"delete_char", "del\x7F", true},
      {"control_char", std::string("ctl\x01x"), false},
      {"invalid_utf8", "bad \xFF", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // before is read on every pass, so a refused row is compared with the text the previous row
    // left. The first seven rows are legal XML 1.0 text, including DEL 0x7F and a four-byte UTF-8
    // character; a 0x01 control character and a lone 0xFF byte are not.
    const std::string before = Get(id)->description();
    IssueData change;
    change.set_description(row.text);
    if (row.sendable) {
      EXPECT_TRUE(port().mc_issue_update(kDeveloper.user, kDeveloper.password, id, &change));
      EXPECT_EQ(Get(id)->description(), row.text);
    } else {
      // The refusal must come before sending: a SoapFault means the service saw the text and
      // counts as a failure. It is caught ahead of soap::Error so that it is not taken for the
      // local refusal.
      try {
        port().mc_issue_update(kDeveloper.user, kDeveloper.password, id, &change);
        ADD_FAILURE() << "sent a text XML cannot carry";
      } catch (const soap::SoapFault& fault) {
        ADD_FAILURE() << "reached the service: " << fault.what();
      } catch (const soap::Error& e) {
        // The local error has to name the member that held the bad text.
        EXPECT_NE(std::string(e.what()).find("description"), std::string::npos) << e.what();
      }
      // The unchanged description shows nothing was stored.
      EXPECT_EQ(Get(id)->description(), before);
    }
  }
}

TEST_F(IssueTest, NotesAddUpdateDelete) {
  const std::int64_t issue_id = AddIssue("Notes round");
  IssueNoteData note;
  note.set_text("Started <work> & \"more\"");
  // A view state sent as id 50 reads back as "50 private".
  note.set_view_state(RefId(50));
  note.set_time_tracking(15);
  const std::int64_t note_id = port().mc_issue_note_add(kDeveloper.user, kDeveloper.password, issue_id, &note);
  ASSERT_GT(note_id, 0);

  auto issue = Get(issue_id);
  ASSERT_EQ(issue->notes().length(), 1u);
  const IssueNoteData* stored = issue->notes()[0];
  EXPECT_EQ(stored->id(), note_id);
  EXPECT_EQ(stored->text(), note.text());
  EXPECT_EQ(RefText(stored->view_state()), "50 private");
  EXPECT_EQ(stored->time_tracking(), 15);
  EXPECT_EQ(NameOf(stored->reporter()), "username");

  // Only the text is sent; the view state stays.
  IssueNoteData edit;
  // Only id and text are set, so the update must leave the note's view state as it was.
  edit.set_id(note_id);
  edit.set_text("Edited");
  EXPECT_TRUE(port().mc_issue_note_update(kDeveloper.user, kDeveloper.password, &edit));
  issue = Get(issue_id);
  ASSERT_EQ(issue->notes().length(), 1u);
  EXPECT_EQ(issue->notes()[0]->text(), "Edited");
  EXPECT_EQ(RefText(issue->notes()[0]->view_state()), "50 private");

  // Once the note is deleted, deleting it again and updating it both fault with the same text.
  EXPECT_TRUE(port().mc_issue_note_delete(kDeveloper.user, kDeveloper.password, note_id));
  issue = Get(issue_id);
  EXPECT_EQ(issue->notes().length(), 0u);
  const std::string gone = "Issue note '" + std::to_string(note_id) + "' does not exist.";
  EXPECT_TRUE(FaultsWith([&] { port().mc_issue_note_delete(kDeveloper.user, kDeveloper.password, note_id); }, gone));
  EXPECT_TRUE(FaultsWith([&] { port().mc_issue_note_update(kDeveloper.user, kDeveloper.password, &edit); }, gone));
  // Two blanks count as empty text.
  IssueNoteData blank;
  blank.set_text("  ");
  EXPECT_TRUE(FaultsWith(
      [&] { port().mc_issue_note_add(kDeveloper.user, kDeveloper.password, issue_id, &blank); },
      "Note text must not be empty."));
}

TEST_F(IssueTest, RelationshipsSeenFromBothSides) {
  const std::int64_t parent = AddIssue("Relationship parent");
  const std::int64_t child = AddIssue("Relationship child");
  RelationshipData relation;
  relation.set_type(RefId(2));  // parent of
  // The relationship is added on the parent, pointing at the child.
  relation.set_target_id(child);
  const std::int64_t rel_id =
      port().mc_issue_relationship_add(kDeveloper.user, kDeveloper.password, parent, &relation);
  ASSERT_GT(rel_id, 0);

  // Formats each relationship as id:type:target, so each side compares against one string.
  const auto seen = [&](std::int64_t id) {
    return Join(Get(id)->relationships(), [](const RelationshipData& r) {
      return std::to_string(r.id()) + ":" + RefText(r.type()) + ":" + std::to_string(r.target_id());
    });
  };
  const std::string rel = std::to_string(rel_id);
  EXPECT_EQ(seen(parent), rel + ":2 parent of:" + std::to_string(child));
  // The child sees the same relationship id from its own side: type 3 "child of", pointing back at
  // the parent.
  EXPECT_EQ(seen(child), rel + ":3 child of:" + std::to_string(parent));
  // relation still targets child, so adding it to child would relate child to itself.
  EXPECT_TRUE(FaultsWith(
      [&] { port().mc_issue_relationship_add(kDeveloper.user, kDeveloper.password, child, &relation); },
      "An issue cannot be related to itself."));

  // Deleting through the child removes the link for both issues; deleting again through the parent
  // then faults.
  EXPECT_TRUE(port().mc_issue_relationship_delete(kDeveloper.user, kDeveloper.password, child, rel_id));
  EXPECT_EQ(seen(parent), "");
  EXPECT_EQ(seen(child), "");
  EXPECT_TRUE(FaultsWith(
      [&] { port().mc_issue_relationship_delete(kDeveloper.user, kDeveloper.password, parent, rel_id); },
      "Relationship '" + rel + "' does not exist."));
}

TEST_F(IssueTest, AttachmentBytesRoundTrip) {
  const std::int64_t issue_id = AddIssue("Attachments");
  // Holds each byte value 0 to 255 once, in order.
  soap::ByteArray every(256);
  for (int i = 0; i < 256; ++i) every[i] = static_cast<std::uint8_t>(i);
  soap::ByteArray large(300000);
  std::uint32_t state = 12345;
  // A linear congruential step with a fixed seed, keeping the top 8 bits of each state, gives the
  // same 300000 bytes on every run.
  for (auto& b : large) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);

  const struct {
    const char* name;
    soap::ByteArray content;
  } rows[] = {
      {"every_byte_value", every},
      {"empty", soap::ByteArray()},
      {"one_byte", soap::ByteArray{0x00}},
      {"two_bytes", soap::ByteArray{0xff, 0xfe}},
      {"line_breaks", Bytes("a\r\nb\rc\n")},
      {"large", large},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string filename = std::string(row.name) + ".bin";
    // Each row uploads its own attachment named after the row, e.g. "empty.bin".
    const std::int64_t id = port().mc_issue_attachment_add(kDeveloper.user, kDeveloper.password, issue_id,
                                                           filename, "application/x-test", row.content);
    ASSERT_GT(id, 0);
    // Contents are compared byte for byte through ToVector, including the zero-length row.
    EXPECT_EQ(ToVector(port().mc_issue_attachment_get(kDeveloper.user, kDeveloper.password, id)),
              ToVector(row.content));
    const auto issue = Get(issue_id);
    const auto* listed = Find(issue->attachments(), [&](const auto& a) { return a.id() == id; });
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->filename(), filename);
    // The listed size must equal the number of bytes sent: 0 for the empty row, 300000 for the
    // large one.
    EXPECT_EQ(listed->size(), static_cast<std::int64_t>(row.content.length()));
    EXPECT_EQ(listed->content_type(), "application/x-test");

    EXPECT_TRUE(port().mc_issue_attachment_delete(kDeveloper.user, kDeveloper.password, id));
    // Each row ends by deleting its attachment and checking that fetching it now faults.
    EXPECT_TRUE(FaultsWith([&] { port().mc_issue_attachment_get(kDeveloper.user, kDeveloper.password, id); },
                           "Issue attachment '" + std::to_string(id) + "' does not exist."));
  }

  // The seeded screenshot: a PNG signature, then every byte value.
  const soap::ByteArray seeded = port().mc_issue_attachment_get(kDeveloper.user, kDeveloper.password, 1);
  // Eight signature bytes plus 256 byte values make 264 bytes, the size the seeded-issue test
  // lists for screenshot.png.
  std::vector<std::uint8_t> expected = ToVector(Bytes("\x89PNG\r\n\x1a\n"));
  for (int i = 0; i < 256; ++i) expected.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(ToVector(seeded), expected);
}

TEST_F(IssueTest, TagsSetAndReadBack) {
  const std::int64_t issue_id = AddIssue("Tags");
  // Reads the issue afresh on each call and joins its tag names in the order returned.
  const auto tags_of = [&] { return Join(Get(issue_id)->tags(), [](const auto& t) { return t.name(); }); };

  // One tag is named by id only and the other by name only; the result expects the first resolved
  // and the second created.
  auto* by_id = new TagData;
  by_id->set_id(3);  // crash
  auto* by_name = new TagData;
  by_name->set_name("e2e-fresh");
  by_name->set_description("Made while setting tags.");
  const auto tags = Adopt(TagDataArray{by_id, by_name});
  EXPECT_TRUE(port().mc_issue_set_tags(kDeveloper.user, kDeveloper.password, issue_id, tags.get()));
  EXPECT_EQ(tags_of(), "crash,e2e-fresh");

  // The new name became a tag of its own, made by the caller.
  const auto all = Adopt(port().mc_tag_get_all(kDeveloper.user, kDeveloper.password, 1, 0));
  ASSERT_NE(all, nullptr);
  const TagData* fresh = Find(all->results(), [](const TagData& t) { return t.name() == "e2e-fresh"; });
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->description(), "Made while setting tags.");
  ASSERT_NE(fresh->user_id(), nullptr);
  EXPECT_EQ(fresh->user_id()->name(), "username");

  // An empty array clears the tags; the reply still carries the tags member, just with no
  // elements.
  EXPECT_TRUE(port().mc_issue_set_tags(kDeveloper.user, kDeveloper.password, issue_id, TagDataArray()));
  const auto cleared = Get(issue_id);
  EXPECT_TRUE(cleared->tags_stored());
  EXPECT_EQ(cleared->tags().length(), 0u);

  // An unknown tag id faults instead of being skipped or created.
  auto* unknown = new TagData;
  unknown->set_id(999);
  const auto bad = Adopt(TagDataArray{unknown});
  EXPECT_TRUE(FaultsWith(
      [&] { port().mc_issue_set_tags(kDeveloper.user, kDeveloper.password, issue_id, bad.get()); },
      "Tag '999' does not exist."));
}

TEST_F(IssueTest, CheckinAddsANoteAndMayResolve) {
  const struct {
    const char* name;
    bool fixed;
    const char* status;
    const char* resolution;
  } rows[] = {
      {"not_fixed", false, "10 new", "10 open"},
      {"fixed", true, "80 resolved", "20 fixed"},
  };
  // In both rows the check-in adds one note with the comment text; with fixed true it also sets
  // status resolved and resolution fixed, while otherwise a fresh issue's new/open stays.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::int64_t id = AddIssue(std::string("Check-in ") + row.name);
    // The comment holds markup-like text, so it must come back unescaped as the note text.
    const std::string comment = std::string("r1234: ") + row.name + " <ok>";
    EXPECT_TRUE(port().mc_issue_checkin(kDeveloper.user, kDeveloper.password, id, comment, row.fixed));
    const auto issue = Get(id);
    EXPECT_EQ(RefText(issue->status()), row.status);
    EXPECT_EQ(RefText(issue->resolution()), row.resolution);
    ASSERT_EQ(issue->notes().length(), 1u);
    EXPECT_EQ(issue->notes()[0]->text(), comment);
    EXPECT_EQ(issue->notes()[0]->note_type(), 1);
  }
}

}  // namespace
}  // namespace e2e
