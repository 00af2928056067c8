// Responses that decode: each row is a response, the result type, and what
// the decoded result must hold.
#include <functional>

#include "CodecFixtures.h"

namespace codec_test {
namespace {

// `check` is run on the decoded result, and `name` labels any failure it raises through
// SCOPED_TRACE.
struct DecodeCase {
  const char* name;
  std::string body;
  soap::TypeRef type;
  std::function<void(const soap::DecodedResult&)> check;
};

// An issue written in place, members in declaration order.
const char kIssueInPlace[] = R"(<return xsi:type="ns1:IssueData">
  <id xsi:type="xsd:integer">42</id>
  <last_updated xsi:type="xsd:dateTime">2024-03-05T10:20:30+01:00</last_updated>
  <summary xsi:type="xsd:string">Crash &amp; burn &lt;b&gt; Größe</summary>
  <status xsi:type="ns1:ObjectRef"><id>80</id><name>resolved</name></status>
  <notes xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:IssueNoteData[2]">
    <item xsi:type="ns1:IssueNoteData"><id>1</id><text>first</text>
      <reporter><id>7</id><name>ana</name></reporter></item>
    <item xsi:type="ns1:IssueNoteData"><id>2</id><text>second</text></item>
  </notes>
  <sticky xsi:type="xsd:boolean">true</sticky>
</return>)";

// Shared by the in-place, forward-reference and backward-reference encodings of one issue, so all
// three must decode to the same values and the same stored flags.
void CheckIssue(const soap::DecodedResult& r) {
  IssueData* issue = RecordAs<IssueData>(r);
  ASSERT_NE(issue, nullptr);
  EXPECT_EQ(issue->id(), 42);
  // Entity references are replaced, and the non-ASCII letters of the fixture pass through
  // unchanged.
  EXPECT_EQ(issue->summary(), "Crash & burn <b> Größe");
  ASSERT_NE(issue->last_updated(), nullptr);
  // The offset is kept as written rather than turned into UTC.
  EXPECT_EQ(issue->last_updated()->ToString(), "2024-03-05T10:20:30+01:00");
  ASSERT_NE(issue->status(), nullptr);
  EXPECT_EQ(issue->status()->id(), 80);
  EXPECT_EQ(issue->status()->name(), "resolved");
  // A nested record carries stored flags of its own, raised for its members.
  EXPECT_TRUE(issue->status()->id_stored());
  ASSERT_EQ(issue->notes().length(), 2u);
  EXPECT_EQ(issue->notes()[0]->text(), "first");
  ASSERT_NE(issue->notes()[0]->reporter(), nullptr);
  EXPECT_EQ(issue->notes()[0]->reporter()->name(), "ana");
  // The reporter element has no email child, so its flag stays down.
  EXPECT_FALSE(issue->notes()[0]->reporter()->email_stored());
  EXPECT_EQ(issue->notes()[1]->text(), "second");
  // The second note has no reporter element, so the member stays null.
  EXPECT_EQ(issue->notes()[1]->reporter(), nullptr);
  // The in-place and backward fixtures write "true" and the forward one writes "1"; both must read
  // as true.
  EXPECT_TRUE(issue->sticky());
  // Flags raised for exactly the members the response carried.
  EXPECT_TRUE(issue->id_stored());
  EXPECT_TRUE(issue->last_updated_stored());
  EXPECT_TRUE(issue->summary_stored());
  EXPECT_TRUE(issue->status_stored());
  EXPECT_TRUE(issue->notes_stored());
  EXPECT_TRUE(issue->sticky_stored());
  // These members appear in none of the three encodings, so their flags must stay down, even
  // though the IssueData type declares them.
  EXPECT_FALSE(issue->view_state_stored());
  EXPECT_FALSE(issue->description_stored());
  EXPECT_FALSE(issue->tags_stored());
  EXPECT_FALSE(issue->due_date_stored());
}

// The same issue as multi-reference values at Body level, written after the
// response element (every reference is to an element not met yet).
const char kIssueForward[] =
    R"(<ns1:mc_issue_getResponse><return href="#1"/></ns1:mc_issue_getResponse>)"
    R"(<ns1:IssueData id="1" xsi:type="ns1:IssueData"><id>42</id>)"
    R"(<last_updated>2024-03-05T10:20:30+01:00</last_updated>)"
    R"(<summary>Crash &amp; burn &lt;b&gt; Größe</summary><status href="#2"/>)"
    R"(<notes xsi:type="SOAP-ENC:Array"><item href="#3"/><item href="#5"/></notes>)"
    R"(<sticky>1</sticky></ns1:IssueData>)"
    R"(<ns1:ObjectRef id="2"><id>80</id><name>resolved</name></ns1:ObjectRef>)"
    R"(<ns1:IssueNoteData id="3"><id>1</id><text>first</text><reporter href="#4"/></ns1:IssueNoteData>)"
    R"(<ns1:AccountData id="4"><id>7</id><name>ana</name></ns1:AccountData>)"
    R"(<ns1:IssueNoteData id="5"><id>2</id><text>second</text></ns1:IssueNoteData>)";

// References to elements met earlier: the multi-reference values sit in the
// Header and inside the response element, before the return element.
const char kIssueBackwardHeader[] =
    R"(<SOAP-ENV:Header><ns1:AccountData id="a4"><id>7</id><name>ana</name></ns1:AccountData>)"
    R"(</SOAP-ENV:Header>)";
// Every multi-reference value sits before the return element that refers to it, and a3 refers on
// to a4 in the Header. Each reference therefore finds an element that has already been read.
const char kIssueBackwardBody[] =
    R"(<ns1:mc_issue_getResponse>)"
    R"(<ns1:ObjectRef id="a2"><id>80</id><name>resolved</name></ns1:ObjectRef>)"
    R"(<ns1:IssueNoteData id="a3"><id>1</id><text>first</text><reporter href="#a4"/></ns1:IssueNoteData>)"
    R"(<ns1:IssueNoteData id="a5"><id>2</id><text>second</text></ns1:IssueNoteData>)"
    R"(<return xsi:type="ns1:IssueData"><id>42</id>)"
    R"(<last_updated>2024-03-05T10:20:30+01:00</last_updated>)"
    R"(<summary>Crash &amp; burn &lt;b&gt; Größe</summary><status href="#a2"/>)"
    R"(<notes><item href="#a3"/><item href="#a5"/></notes><sticky>true</sticky></return>)"
    R"(</ns1:mc_issue_getResponse>)";

// Like Envelope, but with `header` placed before the Body; `header` carries its own Header tags.
std::string WithHeader(std::string_view header, std::string_view body) {
  std::string s(kEnvelopeOpen);
  s += header;
  s += "<SOAP-ENV:Body>";
  s += body;
  s += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return s;
}

// The referenced elements appear in the order 3, 1, 2, but the result must follow the items: names
// a, b, c with ids 10, 20, 30.
const char kThreeRefsByHref[] =
    R"(<ns1:mc_enum_statusResponse><return xsi:type="SOAP-ENC:Array" )"
    R"(SOAP-ENC:arrayType="ns1:ObjectRef[3]"><item href="#1"/><item href="#2"/><item href="#3"/>)"
    R"(</return></ns1:mc_enum_statusResponse>)"
    R"(<ns1:ObjectRef id="3"><id>30</id><name>c</name></ns1:ObjectRef>)"
    R"(<ns1:ObjectRef id="1"><id>10</id><name>a</name></ns1:ObjectRef>)"
    R"(<ns1:ObjectRef id="2"><id>20</id><name>b</name></ns1:ObjectRef>)";

std::vector<DecodeCase> Cases() {
  return {
      {"IssueInPlace", Response(kIssueInPlace), kIssue, CheckIssue},
      {"IssueByForwardHref", Envelope(kIssueForward), kIssue, CheckIssue},
      {"IssueByBackwardHref", WithHeader(kIssueBackwardHeader, kIssueBackwardBody), kIssue,
       CheckIssue},
      {"NilMembersRaiseTheirFlags",
       Response(
           R"(<return><id xsi:nil="true"/><summary xsi:nil="1"/><status xsi:nil="true"/>)"
           R"(<last_updated xsi:nil="true"/><sticky xsi:nil="true"/>)"
           R"(<tags xsi:nil="true"/><description xsi:nil="false">kept</description></return>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // A nil member raises its stored flag and keeps the default: 0, "", null, false or an
         // empty array. xsi:nil="1" counts like "true", and xsi:nil="false" keeps the content.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_TRUE(issue->id_stored());
         EXPECT_EQ(issue->id(), 0);
         EXPECT_TRUE(issue->summary_stored());
         EXPECT_EQ(issue->summary(), "");
         EXPECT_TRUE(issue->status_stored());
         EXPECT_EQ(issue->status(), nullptr);
         EXPECT_TRUE(issue->last_updated_stored());
         EXPECT_EQ(issue->last_updated(), nullptr);
         EXPECT_TRUE(issue->sticky_stored());
         EXPECT_FALSE(issue->sticky());
         EXPECT_TRUE(issue->tags_stored());
         EXPECT_EQ(issue->tags().length(), 0u);
         EXPECT_EQ(issue->description(), "kept");
       }},
      {"MembersMatchWithRegardToCase",
       Response(R"(<return><Summary>ignored</Summary><ID>5</ID><summary>kept</summary></return>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // Only the lowercase summary matches, so "kept" wins. The only id element is ID, so `id`
         // stays unstored at 0.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_EQ(issue->summary(), "kept");
         EXPECT_FALSE(issue->id_stored());
         EXPECT_EQ(issue->id(), 0);
       }},
      {"NamesThatOnlyBeginLikeAMember",
       Response(R"(<return><id_old>9</id_old><ns1:id>3</ns1:id><summaryx>no</summaryx>)"
                R"(<summary>yes</summary></return>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // id_old and summaryx begin like members but are skipped. ns1:id matches because only the
         // local name is compared.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_EQ(issue->id(), 3);  // by local name, whatever the prefix
         EXPECT_EQ(issue->summary(), "yes");
       }},
      {"UnknownMembersIgnoredMissingOnesStayDefault",
       Response(R"(<return><colour><deep>red</deep></colour><sticky>false</sticky>)"
                R"(<id>9</id></return>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // The unknown colour element is skipped together with its child, and id matches even
         // though it comes after sticky.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_EQ(issue->id(), 9);  // out of declaration order still matches
         EXPECT_TRUE(issue->sticky_stored());
         EXPECT_FALSE(issue->summary_stored());
         EXPECT_FALSE(issue->project_stored());
         EXPECT_EQ(issue->project(), nullptr);
       }},
      {"ArrayOfThreeByHrefInItemOrder", Envelope(kThreeRefsByHref), kObjectRefs,
       [](const soap::DecodedResult& r) {
         // Items are matched to their elements by href, not by document order, so index 2 is the
         // element with id 30.
         ASSERT_EQ(r.records.length(), 3u);
         EXPECT_EQ(ElementAs<ObjectRef>(r, 0)->name(), "a");
         EXPECT_EQ(ElementAs<ObjectRef>(r, 1)->name(), "b");
         EXPECT_EQ(ElementAs<ObjectRef>(r, 2)->id(), 30);
       }},
      {"EmptyArrays",
       Response(R"(<return><tags xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:ObjectRef[0]"/>)"
                R"(<notes></notes></return>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // A self-closed array declared with [0] and an empty element without attributes both
         // count as stored arrays of length 0.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_TRUE(issue->tags_stored());
         EXPECT_EQ(issue->tags().length(), 0u);
         EXPECT_TRUE(issue->notes_stored());
         EXPECT_EQ(issue->notes().length(), 0u);
       }},
      {"EmptyArrayResult",
       Response(R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:ObjectRef[0]"/>)"),
       kObjectRefs, [](const soap::DecodedResult& r) { EXPECT_EQ(r.records.length(), 0u); }},
      {"ArrayWithNilItem",
       Response(R"(<return><item><id>1</id></item><item xsi:nil="true"/>)"
                R"(<other><id>3</id></other></return>)"),
       kObjectRefs,
       [](const soap::DecodedResult& r) {
         // A nil item keeps its slot as null, so three items give length 3. The third item is
         // named "other" and is still read as an element.
         ASSERT_EQ(r.records.length(), 3u);
         EXPECT_EQ(ElementAs<ObjectRef>(r, 0)->id(), 1);
         EXPECT_EQ(r.records[1], nullptr);
         EXPECT_EQ(ElementAs<ObjectRef>(r, 2)->id(), 3);  // element names do not matter
       }},
      {"ProjectTreeThreeLevelsDeep",
       Response(R"(<return><id>1</id><name>root</name><subprojects>)"
                R"(<item><id>2</id><name>child</name><subprojects>)"
                R"(<item><id>3</id><name>grandchild</name><enabled>true</enabled></item>)"
                R"(</subprojects></item><item><id>4</id><name>second child</name></item>)"
                R"(</subprojects></return>)"),
       kProject,
       [](const soap::DecodedResult& r) {
         // Nested arrays of the same record type decode at each level. The grandchild has no
         // subprojects element, so its flag stays down.
         ProjectData* root = RecordAs<ProjectData>(r);
         ASSERT_NE(root, nullptr);
         ASSERT_EQ(root->subprojects().length(), 2u);
         ProjectData* child = root->subprojects()[0];
         EXPECT_EQ(child->name(), "child");
         ASSERT_EQ(child->subprojects().length(), 1u);
         EXPECT_EQ(child->subprojects()[0]->name(), "grandchild");
         EXPECT_TRUE(child->subprojects()[0]->enabled());
         EXPECT_FALSE(child->subprojects()[0]->subprojects_stored());
         EXPECT_EQ(root->subprojects()[1]->id(), 4);
       }},
      {"SearchResultWithResultsAndTotal",
       Response(R"(<return xsi:type="ns1:TagDataSearchResult"><results>)"
                R"(<item><id>1</id><name>ui</name><user_id><id>3</id></user_id>)"
                R"(<date_created>2023-01-02</date_created></item>)"
                R"(<item><id>2</id><name>crash</name></item></results>)"
                R"(<total_results>17</total_results></return>)"),
       kTagSearch,
       [](const soap::DecodedResult& r) {
         // A date with no time part reads as midnight UTC, so "2023-01-02" prints as
         // "2023-01-02T00:00:00Z".
         TagDataSearchResult* found = RecordAs<TagDataSearchResult>(r);
         ASSERT_NE(found, nullptr);
         EXPECT_EQ(found->total_results(), 17);
         ASSERT_EQ(found->results().length(), 2u);
         TagData* first = found->results()[0];
         EXPECT_EQ(first->name(), "ui");
         ASSERT_NE(first->user_id(), nullptr);
         EXPECT_EQ(first->user_id()->id(), 3);
         ASSERT_NE(first->date_created(), nullptr);
         EXPECT_EQ(first->date_created()->ToString(), "2023-01-02T00:00:00Z");
         EXPECT_EQ(found->results()[1]->name(), "crash");
       }},
      {"IssueHeaderWithoutFlagsMissingAMember",
       Response(R"(<return><item><id>5</id><project>2</project><category>General</category>)"
                R"(<status>10</status><notes_count>3</notes_count></item></return>)"),
       kHeaders,
       [](const soap::DecodedResult& r) {
         // IssueHeaderData is read through plain fields with no stored flags. project and status
         // arrive as integers. The missing summary is "" and the missing last_updated is null.
         ASSERT_EQ(r.records.length(), 1u);
         IssueHeaderData* header = ElementAs<IssueHeaderData>(r, 0);
         ASSERT_NE(header, nullptr);
         EXPECT_EQ(header->id, 5);
         EXPECT_EQ(header->project, 2);
         EXPECT_EQ(header->category, "General");
         EXPECT_EQ(header->summary, "");
         EXPECT_EQ(header->notes_count, 3);
         EXPECT_EQ(header->last_updated, nullptr);
       }},
      {"SingleChildOfAnyName", Response("<whatever xsi:type=\"xsd:long\"> -17 </whatever>"),
       kInteger, [](const soap::DecodedResult& r) { EXPECT_EQ(r.integer, -17); }},
      {"SingleChildOfAnyNameForARecord",
       Response(R"(<something><id>3</id><name>x</name></something>)"), kIssue,
       [](const soap::DecodedResult& r) {
         // With one child in the response element, its name does not matter: the child is read as
         // the result record.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_EQ(issue->id(), 3);
       }},
      {"TwoChildrenOneNamedReturn", Response("<other>1</other><Return>2</Return>"), kInteger,
       [](const soap::DecodedResult& r) { EXPECT_EQ(r.integer, 2); }},
      {"TwoChildrenOneNamedResult", Response("<result>yes</result><other>no</other>"), kText,
       [](const soap::DecodedResult& r) { EXPECT_EQ(r.text, "yes"); }},
      {"TwoChildrenWithoutReturnGiveANullRecord", Response("<a><id>1</id></a><b/>"), kIssue,
       [](const soap::DecodedResult& r) { EXPECT_EQ(r.record, nullptr); }},
      {"NilRecordResult", Response(R"(<return xsi:nil="true"/>)"), kIssue,
       [](const soap::DecodedResult& r) { EXPECT_EQ(r.record, nullptr); }},
      {"TextWithReferencesCdataAndComments",
       Response("<return>a &lt; b<!-- note --> <![CDATA[<raw> & ]]>&#233;&#x20AC;<?pi x?>"
                "\r\nend\rx</return>"),
       kText, [](const soap::DecodedResult& r) { EXPECT_EQ(r.text, "a < b <raw> & é€\nend\nx"); }},
      {"TextArray",
       Response("<return><item>one</item><item xsi:nil=\"true\"/><item>th&amp;ree</item></return>"),
       kTexts,
       [](const soap::DecodedResult& r) {
         // A nil text item becomes "" and keeps its place. The `&amp;` inside an item is replaced.
         ASSERT_EQ(r.texts.length(), 3u);
         EXPECT_EQ(r.texts[0], "one");
         EXPECT_EQ(r.texts[1], "");
         EXPECT_EQ(r.texts[2], "th&ree");
       }},
      {"Bytes", Response("<return xsi:type=\"xsd:base64Binary\">aGVs\nbG8=</return>"), kBytes,
       [](const soap::DecodedResult& r) {
         // The newline inside the value is skipped. The eight remaining characters, one of them
         // the padding '=', give 6 - 1 = 5 bytes.
         ASSERT_EQ(r.bytes.length(), 5u);
         EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), "hello");
       }},
      {"BooleanWithWhiteSpace", Response("<return>\n true \n</return>"), kBoolean,
       [](const soap::DecodedResult& r) { EXPECT_TRUE(r.boolean); }},
      {"LongLimits", Response("<return>-9223372036854775808</return>"), kInteger,
       [](const soap::DecodedResult& r) { EXPECT_EQ(r.integer, INT64_MIN); }},
      {"Soap12Envelope",
       R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope">)"
       R"(<env:Body><m:r xmlns:m="urn:x"><m:return>1.2.3</m:return></m:r></env:Body></env:Envelope>)",
       kText, [](const soap::DecodedResult& r) { EXPECT_EQ(r.text, "1.2.3"); }},
      {"DefaultNamespaceAndOtherPrefixes",
       R"(<Envelope xmlns="http://schemas.xmlsoap.org/soap/envelope/" )"
       R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><Header/><Body>)"
       R"(<r xmlns="urn:x"><return><id>1</id><status i:nil="true"/></return></r></Body></Envelope>)",
       kIssue,
       [](const soap::DecodedResult& r) {
         // Here xsi is bound to the prefix i, and Envelope, Header and Body sit in the default
         // namespace. The nil attribute is still recognised, so it goes by namespace, not by the
         // prefix "xsi".
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_TRUE(issue->status_stored());
         EXPECT_EQ(issue->status(), nullptr);
       }},
      {"HeaderEntriesWithoutMustUnderstandAreIgnored",
       WithHeader(R"(<SOAP-ENV:Header><t:Session xmlns:t="urn:t" SOAP-ENV:mustUnderstand="0">)"
                  R"(x</t:Session><t:Other xmlns:t="urn:t" mustUnderstand="1"/></SOAP-ENV:Header>)",
                  "<r><return>ok</return></r>"),
       kText, [](const soap::DecodedResult& r) { EXPECT_EQ(r.text, "ok"); }},
      {"Latin1Document",
       "<?xml version='1.0' encoding='ISO-8859-1'?>" +
           Response("<return>caf\xE9</return>").substr(38),
       kText, [](const soap::DecodedResult& r) { EXPECT_EQ(r.text, "café"); }},
      {"ByteOrderMark", "\xEF\xBB\xBF" + Response("<return>bom</return>"), kText,
       [](const soap::DecodedResult& r) { EXPECT_EQ(r.text, "bom"); }},
      {"SharedReferenceBecomesSeparateCopies",
       Response(R"(<return><project href="#p"/><view_state href="#p"/></return>)"
                R"(<ns1:ObjectRef id="p"><id>5</id><name>shared</name></ns1:ObjectRef>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // Two hrefs to one element give two distinct records with equal content, so each member
         // owns its own record.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         ASSERT_NE(issue->project(), nullptr);
         ASSERT_NE(issue->view_state(), nullptr);
         EXPECT_NE(issue->project(), issue->view_state());
         EXPECT_EQ(issue->project()->name(), "shared");
         EXPECT_EQ(issue->view_state()->name(), "shared");
       }},
      {"ScalarMembersAndTextsByHref",
       Envelope(R"(<r><return><id href="#n"/><summary href="#s"/></return></r>)"
                R"(<v id="s">from elsewhere</v><v id="n">77</v>)"),
       kIssue,
       [](const soap::DecodedResult& r) {
         // A scalar member can also come by href: "77" from a sibling element is read as the
         // integer id.
         IssueData* issue = RecordAs<IssueData>(r);
         ASSERT_NE(issue, nullptr);
         EXPECT_EQ(issue->id(), 77);
         EXPECT_EQ(issue->summary(), "from elsewhere");
       }},
      {"ChainedHrefs",
       Envelope(R"(<r><return href="#a"/></r><x id="a" href="#b"/><y id="b">end</y>)"), kText,
       [](const soap::DecodedResult& r) { EXPECT_EQ(r.text, "end"); }},
      {"ItemsReferringToLaterSiblings",
       Response(R"(<return><item href="#2"/><item id="2"><id>2</id></item></return>)"), kObjectRefs,
       [](const soap::DecodedResult& r) {
         // The first item refers to its later sibling, which is also an item itself: two records,
         // equal in id but distinct.
         ASSERT_EQ(r.records.length(), 2u);
         EXPECT_EQ(ElementAs<ObjectRef>(r, 0)->id(), 2);
         EXPECT_EQ(ElementAs<ObjectRef>(r, 1)->id(), 2);
         EXPECT_NE(r.records[0], r.records[1]);
       }},
  };
}

// Each row runs in its own trace scope, and a throw becomes a failure for that row only, so the
// loop goes on to the next row.
TEST(Decode, Cases) {
  for (const DecodeCase& row : Cases()) {
    SCOPED_TRACE(row.name);
    try {
      const soap::DecodedResult result = soap::ReadResponse(row.body, row.type);
      row.check(result);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "threw: " << e.what();
    }
  }
}

// Tens of thousands of references, numbered ids and named ones, to elements
// met before and after them: the reader's tables grow large (past where
// they are mapped on their own) and every reference still finds its element.
TEST(Decode, ManyReferencesFindTheirElements) {
  // 80,000 references, enough for the reader's id tables to grow past their small size.
  constexpr int kCount = 80'000;
  std::string items, before, after;
  // For example, i = 12 gives "o12" and i = 13 gives "o13x". Ids with i % 3 == 0 go into the
  // Header ahead of the references; all others follow the response element in the Body.
  for (int i = 0; i < kCount; ++i) {
    // Even ones numbered ("o12"), odd ones named ("o13x"); every third one
    // is met before the reference, in the Header.
    const std::string id = "o" + std::to_string(i) + (i % 2 ? "x" : "");
    // Items are written in order of i, so element i must hold id i and name "n" + i.
    items += "<item href=\"#" + id + "\"/>";
    (i % 3 == 0 ? before : after) += "<ref id=\"" + id + "\"><id>" + std::to_string(i) +
                                     "</id><name>n" + std::to_string(i) + "</name></ref>";
  }
  // Layout: Header with the earlier elements, then the response element with the return array,
  // then the later elements inside the Body.
  const std::string body = std::string(kEnvelopeOpen) + "<SOAP-ENV:Header>" + before +
                           "</SOAP-ENV:Header><SOAP-ENV:Body><r><return>" + items +
                           "</return></r>" + after + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
  const soap::DecodedResult result = soap::ReadResponse(body, kObjectRefs);
  ASSERT_EQ(result.records.size(), static_cast<std::size_t>(kCount));
  // Mismatches are counted rather than asserted one by one, so a failure gives one line instead of
  // thousands.
  int wrong = 0;
  for (int i = 0; i < kCount; ++i) {
    // A null or wrongly typed element counts as wrong as well as raising ElementAs's own failure.
    const auto* ref = ElementAs<ObjectRef>(result, i);
    if (!ref || ref->id() != i || ref->name() != "n" + std::to_string(i)) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

// The caller takes the records; the result keeps none of them.
TEST(Decode, ReleasedRecordsOutliveTheResult) {
  // Declared outside the block so that it outlives the result destroyed at the block's end.
  soap::RecordArray<ObjectRef> refs;
  {
    soap::DecodedResult result = soap::ReadResponse(Envelope(kThreeRefsByHref), kObjectRefs);
    // ReleaseRecords hands the element pointers over, and the RecordArray takes them. Once the
    // result is destroyed, refs[2] must still be readable.
    refs = soap::RecordArray<ObjectRef>(result.ReleaseRecords());
  }
  ASSERT_EQ(refs.length(), 3u);
  EXPECT_EQ(refs[2]->name(), "c");
  // Created after the result is gone, so only the deletes below are counted: three ObjectRef
  // destructions mean each element was freed exactly once, here.
  DestroyCounter destroyed;
  for (ObjectRef* r : refs) delete r;
  EXPECT_EQ(destroyed.count("ObjectRef"), 3);
}

// Destroying the result destroys every record and date in it, once.
TEST(Decode, ResultOwnsEverything) {
  // The forward fixture holds one issue, two notes, one status, one reporter and one last_updated
  // date. The counter starts after decoding, so only destruction is counted.
  soap::DecodedResult result = soap::ReadResponse(Envelope(kIssueForward), kIssue);
  DestroyCounter destroyed;
  // Assigning an empty result destroys the old one and everything it owns.
  result = soap::DecodedResult();
  EXPECT_EQ(destroyed.count("IssueData"), 1);
  EXPECT_EQ(destroyed.count("IssueNoteData"), 2);
  EXPECT_EQ(destroyed.count("ObjectRef"), 1);
  EXPECT_EQ(destroyed.count("AccountData"), 1);
  EXPECT_EQ(destroyed.count("XSDateTime"), 1);
}

}  // namespace
}  // namespace codec_test
