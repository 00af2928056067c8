// Requests that carry records: multi-reference values, ids, nulls, arrays,
// dates, bytes and the presence rules.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>

#include "mantisconnect.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/codec/RequestWriter.h"

namespace {

using namespace NS_mantisconnect;

// Fixture that encodes requests through soap::WriteRequest with the binding's operation table,
// plus string helpers for cutting out parts of the result and comparing it with golden files.
class RequestEncoding : public ::testing::Test {
 protected:
  // Runs once before any test of the suite so that the writer knows the binding's record types;
  // the UnregisteredRecord test below relies on its type not being among them.
  static void SetUpTestSuite() { RegisterBinding(); }

  template <class... A>
  static std::string Write(Op op, std::initializer_list<soap::Arg> args) {
    // The span only views the initializer_list; the Arg objects live until the end of the full
    // expression, so they outlive the WriteRequest call.
    return soap::WriteRequest(ServiceNamespace, kOperations[op],
                              std::span<const soap::Arg>(args.begin(), args.size()));
  }
  // The Body's children after the operation element.
  static std::string Trailer(const std::string& request, const char* op) {
    // Multi-reference records are written as siblings after the operation element and before the
    // end of Body; this returns exactly that stretch, starting right after the operation's closing
    // tag.
    const std::string close = std::string("</NS1:") + op + ">";
    const auto from = request.find(close);
    const auto to = request.find("</SOAP-ENV:Body>");
    return request.substr(from + close.size(), to - from - close.size());
  }
  // Returns the text between the first `a` and the next `b` after it, or a marker string when `a`
  // is absent so that EXPECT_EQ prints a readable mismatch instead of failing on an out-of-range
  // substr.
  static std::string Between(const std::string& s, const std::string& a, const std::string& b) {
    const auto from = s.find(a);
    if (from == std::string::npos) return "<missing " + a + ">";
    const auto to = s.find(b, from + a.size());
    return s.substr(from + a.size(), to - from - a.size());
  }
  // RECORDS_GOLDEN_DIR comes from the build; a file that cannot be opened reads as an empty string
  // and so shows up as a mismatch.
  static std::string Golden(const std::string& name) {
    std::ifstream in(std::string(RECORDS_GOLDEN_DIR) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Golden files are stored one element per line; whitespace between tags
  // does not count.
  static std::string Normalise(std::string xml) {
    // Only whitespace runs between a '>' and the next '<' go, so whitespace inside text content
    // still has to match; trailing whitespace such as the file's final newline is then cut as
    // well.
    xml = std::regex_replace(xml, std::regex(">\\s+<"), "><");
    while (!xml.empty() && std::isspace(static_cast<unsigned char>(xml.back()))) xml.pop_back();
    return xml;
  }
  static void ExpectGolden(const std::string& actual, const std::string& file) {
    const std::string expected = Normalise(Golden(file));
    if (Normalise(actual) == expected) return;
    // Readable diff: the two documents one element per line.
    auto lines = [](const std::string& s) {
      // The reverse direction, for the failure message only: a line break after every tag.
      return std::regex_replace(s, std::regex("><"), ">\n<");
    };
    ADD_FAILURE() << "request differs from " << file << "\n--- expected\n"
                  << lines(expected) << "\n--- actual\n"
                  << lines(Normalise(actual));
  }
};

// Callers pass the result through release() into record setters that take raw pointers.
std::unique_ptr<ObjectRef> Ref(std::int64_t id, const std::string& name) {
  auto r = std::make_unique<ObjectRef>();
  r->set_id(id);
  r->set_name(name);
  return r;
}

// Only status and resolution are set, so the IssueData element carries just those two members. Ids
// are given in the order records are met: the parameter record is #1, then its members in
// declaration order, status #2 and resolution #3.
TEST_F(RequestEncoding, IssueUpdateWithStatusAndResolutionOnly) {
  IssueData issue;
  issue.set_status(Ref(80, "resolved").release());
  issue.set_resolution(Ref(20, "fixed").release());
  const std::string request = Write<>(Op::mc_issue_update, {soap::Arg::Text("u"), soap::Arg::Text(""),
                                                         soap::Arg::Integer(12938),
                                                         soap::Arg::Record(&issue)});
  // Scalar parameters are written in place with their xsi:type; the record parameter is only a
  // reference, its body follows the operation element.
  EXPECT_EQ(Between(request, "<NS1:mc_issue_update", "</NS1:mc_issue_update>"),
            " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
            "<username xsi:type=\"xsd:string\">u</username>"
            "<password xsi:type=\"xsd:string\"></password>"
            "<issueId xsi:type=\"xsd:long\">12938</issueId><issue href=\"#1\"/>");
  EXPECT_EQ(Trailer(request, "mc_issue_update"),
            "<NS1:IssueData id=\"1\" xsi:type=\"NS1:IssueData\">"
            "<status href=\"#2\"/><resolution href=\"#3\"/></NS1:IssueData>"
            "<NS1:ObjectRef id=\"2\" xsi:type=\"NS1:ObjectRef\"><id xsi:type=\"xsd:long\">80</id>"
            "<name xsi:type=\"xsd:string\">resolved</name></NS1:ObjectRef>"
            "<NS1:ObjectRef id=\"3\" xsi:type=\"NS1:ObjectRef\"><id xsi:type=\"xsd:long\">20</id>"
            "<name xsi:type=\"xsd:string\">fixed</name></NS1:ObjectRef>");
}

// Covers markup characters in the summary, CR LF and UTF-8 in the description, explicit nulls, a
// note with an empty reporter, a note with only text, an empty array and a false flag; the exact
// expected request is in issue_update_full.xml.
TEST_F(RequestEncoding, FullIssueMatchesGolden) {
  IssueData issue;
  issue.set_id(12938);
  issue.set_view_state(Ref(10, "public").release());
  issue.set_last_updated(new soap::XSDateTime("2026-12-01T09:30:00.250+01:00"));
  issue.set_project(Ref(1, "Harbour").release());
  issue.set_category("General");
  auto* reporter = new AccountData;
  reporter->set_id(2);
  reporter->set_name("username");
  reporter->set_email("");
  issue.set_reporter(reporter);
  issue.set_summary("Crash <on> save & \"quit\"");
  issue.set_description("Zeile 1\r\nZeile 2 \xC3\xA4\xC3\xB6\xC3\xBC");
  // Setting nullptr is not the same as leaving the member unset: the member is written as xsi:nil,
  // as the null date case in NullsEmptiesAndLoweredFlags shows.
  issue.set_handler(nullptr);
  issue.set_due_date(nullptr);
  auto* note = new IssueNoteData;
  note->set_id(5);
  note->set_reporter(new AccountData);
  note->set_text("first");
  note->set_date_submitted(new soap::XSDateTime("2026-11-30T08:00:00-05:00"));
  auto* note2 = new IssueNoteData;
  note2->set_text("second");
  issue.set_notes(IssueNoteDataArray{note, note2});
  issue.set_tags(ObjectRefArray{Ref(3, "ui").release()});
  // An empty array that was set is still written, as an array of length zero.
  issue.set_monitors(AccountDataArray{});
  issue.set_sticky(false);
  ExpectGolden(Write<>(Op::mc_issue_update, {soap::Arg::Text("username"), soap::Arg::Text("kelpmint"),
                                           soap::Arg::Integer(12938), soap::Arg::Record(&issue)}),
               "issue_update_full.xml");
}

// The same TagData pointer at positions 0 and 2 gets one id and one body: both items refer to #1,
// `other` is #2, and the null entry becomes a nil item with no id. The declared length 4 counts
// the null entry.
TEST_F(RequestEncoding, RecordMetTwiceIsWrittenOnce) {
  TagData shared;
  shared.set_name("dup");
  TagData other;
  other.set_name("other");
  TagDataArray tags{&shared, &other, &shared, nullptr};
  const std::string request =
      Write<>(Op::mc_issue_set_tags, {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Integer(7),
                                    soap::Arg::Records(tags.storage())});
  EXPECT_EQ(Between(request, "<tags ", "</tags>"),
            "xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS1:TagData[4]\">"
            "<item href=\"#1\"/><item href=\"#2\"/><item href=\"#1\"/><item xsi:nil=\"true\"/>");
  EXPECT_EQ(Trailer(request, "mc_issue_set_tags"),
            "<NS1:TagData id=\"1\" xsi:type=\"NS1:TagData\"><name xsi:type=\"xsd:string\">dup</name>"
            "</NS1:TagData><NS1:TagData id=\"2\" xsi:type=\"NS1:TagData\">"
            "<name xsi:type=\"xsd:string\">other</name></NS1:TagData>");
}

// Each case builds one request and passes if its fragment appears anywhere in it.
TEST_F(RequestEncoding, NullsEmptiesAndLoweredFlags) {
  struct Case {
    const char* name;
    std::function<std::string()> write;
    const char* expected_fragment;
  };
  IssueData blank;
  ProjectData disabled;
  disabled.set_enabled(false);
  TagData tag;
  tag.set_user_id(new AccountData);
  tag.set_name("n");
  tag.set_date_created(new soap::XSDateTime("2026-01-02T03:04:05Z"));
  tag.set_date_updated(nullptr);
  const std::vector<Case> cases = {
      {"null record parameter",
       [&] { return Write<>(Op::mc_issue_add, {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Record(nullptr)}); },
       "<issue xsi:nil=\"true\"/></NS1:mc_issue_add></SOAP-ENV:Body>"},
      {"record with every flag lowered",
       [&] { return Write<>(Op::mc_issue_add, {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Record(&blank)}); },
       "<issue href=\"#1\"/></NS1:mc_issue_add><NS1:IssueData id=\"1\" xsi:type=\"NS1:IssueData\"></NS1:IssueData>"},
      {"empty record array",
       [&] {
         // An empty array gives a declared length of zero and no item children.
         static const TagDataArray none;
         return Write<>(Op::mc_issue_set_tags, {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Integer(1),
                                              soap::Arg::Records(none.storage())});
       },
       "<tags xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS1:TagData[0]\"></tags>"},
      {"boolean false set is written",
       [&] { return Write<>(Op::mc_project_add, {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Record(&disabled)}); },
       "<NS1:ProjectData id=\"1\" xsi:type=\"NS1:ProjectData\"><enabled xsi:type=\"xsd:boolean\">false</enabled></NS1:ProjectData>"},
      {"nested record, date in place, null date",
       [&] { return Write<>(Op::mc_tag_add, {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Record(&tag)}); },
       "<NS1:TagData id=\"1\" xsi:type=\"NS1:TagData\"><user_id href=\"#2\"/><name xsi:type=\"xsd:string\">n</name>"
       "<date_created xsi:type=\"xsd:dateTime\">2026-01-02T03:04:05Z</date_created><date_updated xsi:nil=\"true\"/>"
       "</NS1:TagData><NS1:AccountData id=\"2\" xsi:type=\"NS1:AccountData\"></NS1:AccountData>"},
      {"operation without parameters",
       [&] { return Write<>(Op::mc_version, {}); },
       "<SOAP-ENV:Body xmlns:NS1=\"http://localhost/mantisconnect\"><NS1:mc_version "
       "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"/></SOAP-ENV:Body>"},
  };
  // SCOPED_TRACE tags any failure with the case name, and a failed search prints the whole
  // request.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string request = c.write();
    EXPECT_NE(request.find(c.expected_fragment), std::string::npos) << request;
  }
}

// A negative id keeps its sign, content holding a NUL and a 0xFF byte goes out as base64, and a
// Boolean false is written as a value rather than left out.
TEST_F(RequestEncoding, BytesAreBase64AndFlagsAreRealValues) {
  const soap::ByteArray content{0x00, 0xFF, 'h', 'i'};
  const std::string request = Write<>(Op::mc_issue_attachment_add,
                                    {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Integer(-3),
                                     soap::Arg::Text("a.bin"), soap::Arg::Text("application/octet-stream"),
                                     soap::Arg::Bytes(content)});
  EXPECT_NE(request.find("<issue_id xsi:type=\"xsd:long\">-3</issue_id>"), std::string::npos);
  EXPECT_NE(request.find("<content xsi:type=\"xsd:base64Binary\">AP9oaQ==</content>"),
            std::string::npos);
  const std::string checkin = Write<>(Op::mc_issue_checkin,
                                    {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Integer(1),
                                     soap::Arg::Text("c"), soap::Arg::Boolean(false)});
  EXPECT_NE(checkin.find("<fixed xsi:type=\"xsd:boolean\">false</fixed>"), std::string::npos);
}

// Uses an operation built here around one IssueHeaderData parameter. Although only id is set,
// every member listed in the type's member table must open an element, and last_updated, never
// set, comes out as nil.
TEST_F(RequestEncoding, IssueHeaderIsAlwaysComplete) {
  static constexpr soap::ParamInfo params[] = {{"header", {soap::ValueKind::Record, &IssueHeaderData::kType}}};
  const soap::OperationInfo op{"send_header", params, {soap::ValueKind::Boolean}};
  IssueHeaderData header;
  // IssueHeaderData exposes public fields rather than setters and has no presence flags to lower.
  header.id = 9;
  const soap::Arg args[] = {soap::Arg::Record(&header)};
  const std::string request = soap::WriteRequest(ServiceNamespace, op, args);
  for (const soap::MemberInfo& m : IssueHeaderData::kType.members) {
    SCOPED_TRACE(std::string(m.name));
    EXPECT_NE(request.find("<" + std::string(m.name) + " "), std::string::npos);
  }
  EXPECT_NE(request.find("<last_updated xsi:nil=\"true\"/>"), std::string::npos);
}

// Each text holds a control character or bytes that are not valid UTF-8; the writer throws
// soap::Error instead of producing XML.
TEST_F(RequestEncoding, TextsThatXmlCannotCarryAreRefused) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"control character", std::string("a\x01" "b")},
      {"truncated UTF-8", std::string("a\xC3")},
      {"invalid UTF-8 byte", std::string("a\xFF")},
      {"encoded surrogate", std::string("\xED\xA0\x80")},
      {"overlong encoding", std::string("\xC0\xAF")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Write<>(Op::mc_enum_get, {soap::Arg::Text("u"), soap::Arg::Text("p"), soap::Arg::Text(c.text)}),
                 soap::Error);
  }
  // Tab and newline are allowed and written as they are, the double quote becomes &quot; and a
  // four-byte UTF-8 sequence passes through unchanged.
  const std::string ok = Write<>(Op::mc_enum_get, {soap::Arg::Text("u"), soap::Arg::Text("p"),
                                                 soap::Arg::Text("tab\tline\nquote\"\xF0\x9F\x98\x80")});
  EXPECT_NE(ok.find(">tab\tline\nquote&quot;\xF0\x9F\x98\x80</enumeration>"), std::string::npos);
}

// A record class that the binding never registers.
class UnregisteredRecord : public soap::RecordBase {
 public:
  // The type description the writer reads: a name, the factory below, the member table and a flag.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

 private:
  static soap::RecordBase* Create() { return new UnregisteredRecord; }
  // One Integer member named "id", reached through FieldOf on id_.
  static const soap::MemberInfo kMembers[1];
  std::int64_t id_ = 0;
};
// constinit makes both tables constant-initialised, so the static ParamInfo in the test below can
// point at kType without depending on initialisation order.
constinit const soap::MemberInfo UnregisteredRecord::kMembers[1] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<UnregisteredRecord, &UnregisteredRecord::id_>, 0}};
constinit const soap::RecordType UnregisteredRecord::kType{"UnregisteredRecord", &UnregisteredRecord::Create,
                                                            UnregisteredRecord::kMembers, true};

// The writer looks the record's type up among registered types and throws NotRegisteredError
// carrying the type name.
TEST_F(RequestEncoding, UnregisteredTypeFailsWithItsName) {
  static constexpr soap::ParamInfo params[] = {{"thing", {soap::ValueKind::Record, &UnregisteredRecord::kType}}};
  const soap::OperationInfo op{"send_thing", params, {soap::ValueKind::Boolean}};
  UnregisteredRecord thing;
  const soap::Arg args[] = {soap::Arg::Record(&thing)};
  try {
    soap::WriteRequest(ServiceNamespace, op, args);
    // Reached only if nothing is thrown; an exception of another type is not caught here and fails
    // the test as unexpected.
    FAIL() << "no exception";
  } catch (const soap::NotRegisteredError& e) {
    EXPECT_STREQ(e.what(), "Remotable Type UnregisteredRecord not registered");
  }
}

// Too few arguments, and an Integer where the operation's second parameter stands, both throw
// std::logic_error.
TEST_F(RequestEncoding, ArgumentsMustMatchTheOperation) {
  EXPECT_THROW(Write<>(Op::mc_enum_status, {soap::Arg::Text("u")}), std::logic_error);
  EXPECT_THROW(Write<>(Op::mc_enum_status, {soap::Arg::Text("u"), soap::Arg::Integer(1)}), std::logic_error);
}

}  // namespace
