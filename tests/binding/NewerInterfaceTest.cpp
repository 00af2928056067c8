// The operations and types of the newer interface: how the client copes with
// what such servers really send, and how a caller learns what a server has.
// The fixtures are the bytes those servers were seen to send.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <atomic>
#include <string>
#include <vector>

#include "mantisconnect.h"
#include "support/LoopbackServer.h"

namespace {

using namespace NS_mantisconnect;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;

// Credentials sent with every call in these tests.
const std::string U = "user";
const std::string P = "secret";

// Wraps return_xml as the answer to op, with the body ended by closing the connection rather than
// by a declared length, so the client's read to end of stream is exercised as well.
CannedResponse Answer(std::string_view op, std::string_view return_xml) {
  CannedResponse r;
  r.body = testsupport::ReturnResponse(op, return_xml);
  r.close_without_length = true;  // as those servers end a body
  return r;
}

// A SOAP fault carried in an HTTP 500 reply. Code and text are pasted into the XML unescaped, so
// they must hold no markup characters.
CannedResponse Fault(std::string_view code, std::string_view text) {
  CannedResponse r;
  r.status = 500;
  r.reason = "Internal Server Error";
  r.body = testsupport::SoapEnvelope("<SOAP-ENV:Fault><faultcode>" + std::string(code) +
                                     "</faultcode><faultstring>" + std::string(text) +
                                     "</faultstring></SOAP-ENV:Fault>");
  return r;
}

// Parses the request the client sent into doc, which must outlive the returned node, and returns
// the first element under Body, which is the call's operation element. A body that does not parse
// fails the test and yields an empty node.
pugi::xml_node OperationElement(pugi::xml_document& doc, const RecordedRequest& request) {
  EXPECT_TRUE(doc.load_string(request.body.c_str()));
  return doc.child("SOAP-ENV:Envelope").child("SOAP-ENV:Body").first_child();
}

// History dates are Unix seconds in an xsd:integer, not xsd:dateTime; every
// member always comes.
TEST(NewerInterface, HistoryDatesAreUnixSecondsInAnInteger) {
  // The first item has an empty field and empty values; the second records a handler change from 0
  // to 2.
  LoopbackServer server;
  server.Respond(Answer("mc_issue_get_history", R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:HistoryData[2]">
<item xsi:type="ns1:HistoryData"><date xsi:type="xsd:integer">1700000000</date><userid xsi:type="xsd:integer">1</userid><username xsi:type="xsd:string">tarnwick</username><field xsi:type="xsd:string"></field><type xsi:type="xsd:integer">1</type><old_value xsi:type="xsd:string"></old_value><new_value xsi:type="xsd:string"></new_value></item>
<item xsi:type="ns1:HistoryData"><date xsi:type="xsd:integer">1700000600</date><userid xsi:type="xsd:integer">2</userid><username xsi:type="xsd:string">username</username><field xsi:type="xsd:string">handler_id</field><type xsi:type="xsd:integer">0</type><old_value xsi:type="xsd:string">0</old_value><new_value xsi:type="xsd:string">2</new_value></item>
</return>)"));
  auto port = GetServicePort(false, server.url());
  // Adopt takes ownership of the returned array, so its records are released together with
  // history.
  const auto history = Adopt(port->mc_issue_get_history(U, P, 12938));
  ASSERT_EQ(history.size(), 2u);
  // date arrives as xsd:integer and is read as Unix seconds.
  EXPECT_EQ(history[0]->date, 1700000000);
  EXPECT_EQ(history[0]->type, 1);
  EXPECT_EQ(history[0]->field, "");
  EXPECT_EQ(history[1]->date, 1700000600);
  EXPECT_EQ(history[1]->userid, 2);
  EXPECT_EQ(history[1]->username, "username");
  EXPECT_EQ(history[1]->field, "handler_id");
  EXPECT_EQ(history[1]->old_value, "0");
  EXPECT_EQ(history[1]->new_value, "2");

  // A date as text is not silently read as some number.
  server.Respond(Answer("mc_issue_get_history", R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:HistoryData[1]"><item xsi:type="ns1:HistoryData"><date xsi:type="xsd:dateTime">2023-11-14T22:13:20Z</date></item></return>)"));
  // The same member typed xsd:dateTime must fail with a DecodeError that quotes the offending
  // text; reaching FAIL means the text was accepted.
  try {
    (void)Adopt(port->mc_issue_get_history(U, P, 12938));
    FAIL() << "a date text was taken as an integer";
  } catch (const soap::DecodeError& e) {
    EXPECT_NE(std::string(e.what()).find("2023-11-14T22:13:20Z"), std::string::npos) << e.what();
  }
}

// Ids that do not exist are left out without a fault; the caller learns
// which. The ids travel as a SOAP array of integers.
TEST(NewerInterface, IssuesGetLeavesOutMissingIdsAndTheCallerLearnsWhich) {
  LoopbackServer server;
  // Asked for 1, 2 and 9999, the server answers only the first two, and sends no fault.
  server.Respond(Answer("mc_issues_get", R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:IssueData[2]"><item xsi:type="ns1:IssueData"><id xsi:type="xsd:integer">1</id><summary xsi:type="xsd:string">one</summary></item><item xsi:type="ns1:IssueData"><id xsi:type="xsd:integer">2</id><summary xsi:type="xsd:string">two</summary></item></return>)"));
  auto port = GetServicePort(false, server.url());
  const soap::IntegerArray asked{1, 2, 9999};
  const auto issues = Adopt(port->mc_issues_get(U, P, asked));
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_EQ(issues[1]->summary(), "two");
  // MissingIds compares the asked ids with the ids of the returned records, so 9999 has no record.
  // The order of the asked ids does not matter, as {2, 1} shows.
  EXPECT_EQ(MissingIds(asked, issues), std::vector<std::int64_t>{9999});
  EXPECT_TRUE(MissingIds(soap::IntegerArray{2, 1}, issues).empty());

  pugi::xml_document doc;
  // The ids go out as a SOAP-encoded array whose arrayType gives element type and count: three
  // longs here.
  const pugi::xml_node ids = OperationElement(doc, server.last_request()).child("issue_ids");
  EXPECT_STREQ(ids.attribute("SOAP-ENC:arrayType").value(), "xsd:long[3]");
  std::vector<std::string> items;
  for (pugi::xml_node item : ids.children("item")) items.emplace_back(item.text().get());
  EXPECT_EQ(items, (std::vector<std::string>{"1", "2", "9999"}));
}

// An unassigned issue's handler comes as nil without a type, although the
// header declares it a required integer: 0, the header's "nobody".
TEST(NewerInterface, HeaderWithNilHandlerReadsAsNobody) {
  LoopbackServer server;
  // The first item carries every member, with handler nil and untyped; the second carries only id
  // and handler.
  server.Respond(Answer("mc_issues_get_header", R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:IssueHeaderData[2]"><item xsi:type="ns1:IssueHeaderData"><id xsi:type="xsd:integer">3</id><view_state xsi:type="xsd:integer">10</view_state><last_updated xsi:type="xsd:dateTime">2024-05-01T10:00:00+00:00</last_updated><project xsi:type="xsd:integer">1</project><category xsi:type="xsd:string">General</category><priority xsi:type="xsd:integer">30</priority><severity xsi:type="xsd:integer">50</severity><status xsi:type="xsd:integer">10</status><reporter xsi:type="xsd:integer">1</reporter><summary xsi:type="xsd:string">three</summary><handler xsi:nil="true"/><resolution xsi:type="xsd:integer">10</resolution><attachments_count xsi:type="xsd:integer">0</attachments_count><notes_count xsi:type="xsd:integer">2</notes_count></item><item xsi:type="ns1:IssueHeaderData"><id xsi:type="xsd:integer">4</id><handler xsi:type="xsd:integer">2</handler></item></return>)"));
  auto port = GetServicePort(false, server.url());
  const auto headers = Adopt(port->mc_issues_get_header(U, P, soap::IntegerArray{3, 4}));
  ASSERT_EQ(headers.size(), 2u);
  // A nil handler decodes to 0 instead of failing.
  EXPECT_EQ(headers[0]->handler, 0);
  EXPECT_EQ(headers[0]->notes_count, 2);
  EXPECT_EQ(headers[0]->summary, "three");
  EXPECT_EQ(headers[1]->handler, 2);
  // MissingIds also works on header arrays, matching them by id.
  EXPECT_TRUE(MissingIds(soap::IntegerArray{3, 4}, headers).empty());
}

// tag_string is described as a list but servers take only one text; the
// value arrays travel as SOAP arrays; unset criteria are not sent.
TEST(NewerInterface, SearchCriteriaOnTheWire) {
  LoopbackServer server;
  // Answers with one id so the call completes; the assertions are about what was sent.
  server.Respond(Answer("mc_filter_search_issue_ids", R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:integer[1]"><item xsi:type="xsd:integer">1</item></return>)"));
  auto port = GetServicePort(false, server.url());
  FilterSearchData filter;
  // A comma list stays one xsd:string text and is not split into items.
  filter.set_tag_string("backend,ui");
  filter.set_project_id(soap::IntegerArray{1, 2});
  filter.set_category(soap::TextArray{"General", "R&D"});
  // One custom-field criterion that names its field by name only.
  OwnedArray<FilterCustomField> fields = Adopt(FilterCustomFieldArray{new FilterCustomField});
  auto ref = std::make_unique<ObjectRef>();
  ref->set_name("Customer");
  fields[0]->set_field(std::move(ref));
  fields[0]->set_value(soap::TextArray{"ACME Corp"});
  filter.set_custom_fields(std::move(fields));
  // Page 1, with 50 per page.
  const soap::IntegerArray ids = port->mc_filter_search_issue_ids(U, P, &filter, 1, 50);
  EXPECT_EQ(std::vector<std::int64_t>(ids.begin(), ids.end()), std::vector<std::int64_t>{1});

  pugi::xml_document doc;
  // Only loads doc. The filter is then searched among the Body's direct children, so the test
  // expects it as an element of its own beside the operation element, found by its xsi:type.
  OperationElement(doc, server.last_request());
  const pugi::xml_node body = doc.child("SOAP-ENV:Envelope").child("SOAP-ENV:Body");
  pugi::xml_node record;
  // When several children match, the last one wins; ends_with accepts any namespace prefix.
  for (pugi::xml_node n : body.children()) {
    if (std::string(n.attribute("xsi:type").value()).ends_with(":FilterSearchData")) record = n;
  }
  ASSERT_TRUE(record);
  std::vector<std::string> sent;
  for (pugi::xml_node m : record.children()) sent.emplace_back(m.name());
  // Only the four members that were set are sent, in this order, so every unset criterion stays
  // off the wire.
  EXPECT_EQ(sent, (std::vector<std::string>{"project_id", "category", "tag_string", "custom_fields"}));
  EXPECT_STREQ(record.child("tag_string").attribute("xsi:type").value(), "xsd:string");
  EXPECT_STREQ(record.child("tag_string").text().get(), "backend,ui");
  EXPECT_STREQ(record.child("project_id").attribute("SOAP-ENC:arrayType").value(), "xsd:long[2]");
  EXPECT_STREQ(record.child("category").attribute("SOAP-ENC:arrayType").value(), "xsd:string[2]");
  // The text reads back as R&D after parsing, so the ampersand was escaped on the wire; otherwise
  // the load in OperationElement would have failed.
  EXPECT_STREQ(record.child("category").last_child().text().get(), "R&D");
}

// A class written against the original interface, implementing it directly.
class OriginalInterfacePort : public MantisConnectPortType {
 public:
  // Overrides the operations of the original interface directly, each returning something
  // recognisable, and none of the newer ones, so the test shows what the base supplies for those.
  std::string mc_version() override { return "mc_version"; }
  ObjectRefArray mc_enum_status(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_priorities(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_severities(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_reproducibilities(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_projections(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_etas(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_resolutions(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_access_levels(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_project_status(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_project_view_states(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_view_states(const std::string&, const std::string&) override { return {}; }
  ObjectRefArray mc_enum_custom_field_types(const std::string&, const std::string&) override { return {}; }
  std::string mc_enum_get(const std::string&, const std::string&, const std::string&) override { return "mc_enum_get"; }
  bool mc_issue_exists(const std::string&, const std::string&, std::int64_t) override { return true; }
  // The record and array results here are null or empty; among these operations the test calls
  // only mc_version.
  IssueData* mc_issue_get(const std::string&, const std::string&, std::int64_t) override { return nullptr; }
  std::int64_t mc_issue_get_biggest_id(const std::string&, const std::string&, std::int64_t) override { return 17; }
  std::int64_t mc_issue_get_id_from_summary(const std::string&, const std::string&, const std::string&) override { return 18; }
  std::int64_t mc_issue_add(const std::string&, const std::string&, const IssueData*) override { return 19; }
  bool mc_issue_update(const std::string&, const std::string&, std::int64_t, const IssueData*) override { return true; }
  bool mc_issue_set_tags(const std::string&, const std::string&, std::int64_t, const TagDataArray&) override { return true; }
  bool mc_issue_delete(const std::string&, const std::string&, std::int64_t) override { return true; }
  std::int64_t mc_issue_note_add(const std::string&, const std::string&, std::int64_t, const IssueNoteData*) override { return 23; }
  bool mc_issue_note_delete(const std::string&, const std::string&, std::int64_t) override { return true; }
  bool mc_issue_note_update(const std::string&, const std::string&, const IssueNoteData*) override { return true; }
  std::int64_t mc_issue_relationship_add(const std::string&, const std::string&, std::int64_t, const RelationshipData*) override { return 26; }
  bool mc_issue_relationship_delete(const std::string&, const std::string&, std::int64_t, std::int64_t) override { return true; }
  std::int64_t mc_issue_attachment_add(const std::string&, const std::string&, std::int64_t, const std::string&, const std::string&, const soap::ByteArray&) override { return 28; }
  bool mc_issue_attachment_delete(const std::string&, const std::string&, std::int64_t) override { return true; }
  soap::ByteArray mc_issue_attachment_get(const std::string&, const std::string&, std::int64_t) override { return {}; }
  std::int64_t mc_project_add(const std::string&, const std::string&, const ProjectData*) override { return 31; }
  bool mc_project_delete(const std::string&, const std::string&, std::int64_t) override { return true; }
  bool mc_project_update(const std::string&, const std::string&, std::int64_t, const ProjectData*) override { return true; }
  std::int64_t mc_project_get_id_from_name(const std::string&, const std::string&, const std::string&) override { return 34; }
  IssueDataArray mc_project_get_issues(const std::string&, const std::string&, std::int64_t, std::int64_t, std::int64_t) override { return {}; }
  IssueHeaderDataArray mc_project_get_issue_headers(const std::string&, const std::string&, std::int64_t, std::int64_t, std::int64_t) override { return {}; }
  AccountDataArray mc_project_get_users(const std::string&, const std::string&, std::int64_t, std::int64_t) override { return {}; }
  ProjectDataArray mc_projects_get_user_accessible(const std::string&, const std::string&) override { return {}; }
  soap::TextArray mc_project_get_categories(const std::string&, const std::string&, std::int64_t) override { return {}; }
  std::int64_t mc_project_add_category(const std::string&, const std::string&, std::int64_t, const std::string&) override { return 40; }
  std::int64_t mc_project_delete_category(const std::string&, const std::string&, std::int64_t, const std::string&) override { return 41; }
  std::int64_t mc_project_rename_category_by_name(const std::string&, const std::string&, std::int64_t, const std::string&, const std::string&, std::int64_t) override { return 42; }
  ProjectVersionDataArray mc_project_get_versions(const std::string&, const std::string&, std::int64_t) override { return {}; }
  std::int64_t mc_project_version_add(const std::string&, const std::string&, const ProjectVersionData*) override { return 44; }
  bool mc_project_version_update(const std::string&, const std::string&, std::int64_t, const ProjectVersionData*) override { return true; }
  bool mc_project_version_delete(const std::string&, const std::string&, std::int64_t) override { return true; }
  ProjectVersionDataArray mc_project_get_released_versions(const std::string&, const std::string&, std::int64_t) override { return {}; }
  ProjectVersionDataArray mc_project_get_unreleased_versions(const std::string&, const std::string&, std::int64_t) override { return {}; }
  ProjectAttachmentDataArray mc_project_get_attachments(const std::string&, const std::string&, std::int64_t) override { return {}; }
  CustomFieldDefinitionDataArray mc_project_get_custom_fields(const std::string&, const std::string&, std::int64_t) override { return {}; }
  soap::ByteArray mc_project_attachment_get(const std::string&, const std::string&, std::int64_t) override { return {}; }
  std::int64_t mc_project_attachment_add(const std::string&, const std::string&, std::int64_t, const std::string&, const std::string&, const std::string&, const std::string&, const soap::ByteArray&) override { return 52; }
  bool mc_project_attachment_delete(const std::string&, const std::string&, std::int64_t) override { return true; }
  soap::TextArray mc_project_get_all_subprojects(const std::string&, const std::string&, std::int64_t) override { return {}; }
  FilterDataArray mc_filter_get(const std::string&, const std::string&, std::int64_t) override { return {}; }
  IssueDataArray mc_filter_get_issues(const std::string&, const std::string&, std::int64_t, std::int64_t, std::int64_t, std::int64_t) override { return {}; }
  IssueHeaderDataArray mc_filter_get_issue_headers(const std::string&, const std::string&, std::int64_t, std::int64_t, std::int64_t, std::int64_t) override { return {}; }
  std::string mc_config_get_string(const std::string&, const std::string&, const std::string&) override { return "mc_config_get_string"; }
  bool mc_issue_checkin(const std::string&, const std::string&, std::int64_t, const std::string&, bool) override { return true; }
  std::string mc_user_pref_get_pref(const std::string&, const std::string&, std::int64_t, const std::string&) override { return "mc_user_pref_get_pref"; }
  ProfileDataSearchResult* mc_user_profiles_get_all(const std::string&, const std::string&, std::int64_t, std::int64_t) override { return nullptr; }
  TagDataSearchResult* mc_tag_get_all(const std::string&, const std::string&, std::int64_t, std::int64_t) override { return nullptr; }
  std::int64_t mc_tag_add(const std::string&, const std::string&, const TagData*) override { return 63; }
  bool mc_tag_delete(const std::string&, const std::string&, std::int64_t) override { return true; }
};

TEST(NewerInterface, AClassOfTheOriginalInterfaceStillCompilesAndBehaves) {
  OriginalInterfacePort port;
  EXPECT_EQ(port.mc_version(), "mc_version");
  MantisConnectPortType& as_interface = port;
  // A newer operation that this class never overrides throws NotImplementedError through the base.
  EXPECT_THROW((void)as_interface.mc_login(U, P), soap::NotImplementedError);
  EXPECT_THROW((void)as_interface.mc_filter_search_issue_ids(U, P, nullptr, 1, 1),
               soap::NotImplementedError);
  // Supports answers kYes for an operation the class implements, kUnknown for a newer one it
  // leaves to the base, and kNo for mc_issue_hash.
  EXPECT_EQ(as_interface.Supports("mc_issue_get"), Support::kYes);
  EXPECT_EQ(as_interface.Supports("mc_login"), Support::kUnknown);
  EXPECT_EQ(as_interface.Supports("mc_issue_hash"), Support::kNo);
}

// An older server answers a newer operation as one it does not know: the
// call throws OperationUnavailableError and every port on that endpoint
// knows it from then on; other faults are the server's own.
TEST(NewerInterface, AnOlderServersFaultIsRememberedForTheEndpoint) {
  LoopbackServer server;
  std::atomic<int> posts{0};
  // A GET for a description gets 404, so nothing is known up front. Every POST is counted, to show
  // that later answers need no new request.
  server.Respond([&](const RecordedRequest& request) {
    if (request.method == "GET") return testsupport::Reply(404, "Not Found", "text/html", "no");
    ++posts;
    if (request.body.find("mc_issue_get_history") != std::string::npos) {
      // A fault about the issue is an ordinary SoapFault and must not mark the operation as
      // unavailable.
      return Fault("SOAP-ENV:Client", "Issue '9999' does not exist");
    }
    if (request.body.find("mc_login") != std::string::npos) {
      // A Server fault saying that the procedure is not present is taken to mean the operation is
      // absent.
      return Fault("SOAP-ENV:Server", "Procedure 'mc_login' not present");
    }
    return Answer("mc_version", R"(<return xsi:type="xsd:string">1.1.8</return>)");
  });
  auto port = GetServicePort(false, server.url());
  EXPECT_EQ(port->Supports("mc_login"), Support::kUnknown);  // no description to read

  EXPECT_THROW((void)port->mc_issue_get_history(U, P, 9999), soap::SoapFault);
  // After the issue fault, support stays unknown.
  EXPECT_EQ(port->Supports("mc_issue_get_history"), Support::kUnknown);
  try {
    (void)port->mc_login(U, P);
    FAIL() << "no exception";
  } catch (const soap::OperationUnavailableError& e) {
    EXPECT_EQ(e.operation(), "mc_login");
    EXPECT_EQ(e.faultstring(), "Procedure 'mc_login' not present");
  }
  // POSTs so far; a second port on the same url must answer from what the first one learned,
  // without sending another POST.
  const int asked = posts.load();
  auto another = GetServicePort(false, server.url());
  EXPECT_EQ(another->Supports("mc_login"), Support::kNo);
  // mc_version is expected to be supported even though it was never called.
  EXPECT_EQ(another->Supports("mc_version"), Support::kYes);
  EXPECT_EQ(posts.load(), asked);
}

// Builds a minimal WSDL whose binding lists exactly the given operations; the names are pasted in
// unescaped.
std::string Description(const std::vector<std::string>& operations) {
  std::string ops;
  for (const std::string& op : operations) {
    ops += "<wsdl:operation name=\"" + op + "\"><soap:operation soapAction=\"urn:" + op +
           "\" style=\"rpc\"/></wsdl:operation>";
  }
  return R"(<?xml version="1.0"?><wsdl:definitions xmlns:wsdl="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" xmlns:tns="http://localhost/mantisconnect" targetNamespace="http://localhost/mantisconnect"><wsdl:binding name="MantisConnectBinding" type="tns:MantisConnectPortType">)" +
         ops +
         R"(</wsdl:binding><wsdl:service name="MantisConnect"><wsdl:port name="MantisConnectPort" binding="tns:MantisConnectBinding"><soap:address location="http://127.0.0.1:1/x"/></wsdl:port></wsdl:service></wsdl:definitions>)";
}

// With a description, the answer comes before any call: from the
// endpoint's "?wsdl" in URL mode, read once.
TEST(NewerInterface, SupportFromTheEndpointsDescription) {
  struct Case {
    std::vector<std::string> described;
    Support login, issues_get;
  };
  // When mc_login and mc_issues_get are not in the description both are kNo, and listing them
  // makes both kYes.
  const Case cases[] = {
      {{"mc_version", "mc_issue_get"}, Support::kNo, Support::kNo},
      {{"mc_version", "mc_login", "mc_issues_get"}, Support::kYes, Support::kYes},
  };
  for (const Case& c : cases) {
    LoopbackServer server;
    std::atomic<int> gets{0};
    const std::string wsdl = Description(c.described);
    // Every request must be a GET of the description; a POST would mean that Supports called an
    // operation to find out.
    server.Respond([&](const RecordedRequest& request) {
      EXPECT_EQ(request.method, "GET");
      EXPECT_EQ(request.target, "/demo/api/soap/mantisconnect.php?wsdl");
      ++gets;
      return testsupport::Reply(200, "OK", "text/xml", wsdl);
    });
    auto port = GetServicePort(false, server.url());
    EXPECT_EQ(port->Supports("mc_login"), c.login);
    EXPECT_EQ(port->Supports("mc_issues_get"), c.issues_get);
    // A second port on the same url shares the result, so three Supports calls fetch the
    // description only once.
    EXPECT_EQ(GetServicePort(false, server.url())->Supports("mc_login"), c.login);
    EXPECT_EQ(gets.load(), 1);
  }
}

// Paging ends on a short page or on one that repeats the page before (the
// search operations answer a page past the end with the last page again);
// it never loops.
TEST(NewerInterface, AllPagesStopsOnAShortOrRepeatedPage) {
  // Each case scripts the pages; per_page is the page size asked for, and calls is the number of
  // requests expected.
  struct Case {
    const char* name;
    std::vector<std::vector<std::int64_t>> pages;  // what page 1, 2, ... answer; then the last again
    std::int64_t per_page;
    std::vector<std::int64_t> want;
    int calls;
  };
  // Trace of the second case: page 1 gives {1,2} and page 2 gives {3,4}, both full; page 3 then
  // repeats {3,4}, which ends paging without adding it again, so there are 3 calls. An empty first
  // page is short and ends after 1 call, and per_page -1 asks for everything in one call.
  const Case cases[] = {
      {"short last page", {{1, 2}, {3}}, 2, {1, 2, 3}, 2},
      {"full last page, then repeated", {{1, 2}, {3, 4}}, 2, {1, 2, 3, 4}, 3},
      {"one full page, then repeated", {{1, 2}}, 2, {1, 2}, 2},
      {"nothing", {{}}, 2, {}, 1},
      {"everything at once", {{1, 2, 3}}, -1, {1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = [&](std::int64_t page) {
      // Clamps a page past the end to the last page: page 3 of two pages gives index min(2, 1) =
      // 1, so the last page repeats.
      return c.pages[std::min<std::size_t>(static_cast<std::size_t>(page - 1), c.pages.size() - 1)];
    };
    int calls = 0;
    // AllPages takes the page size and a callback from page number to one page of records,
    // starting at page 1, and joins the pages in order.
    auto headers = AllPages<IssueHeaderData>(c.per_page, [&](std::int64_t page) {
      ++calls;
      IssueHeaderDataArray out(answer(page).size());
      for (std::size_t i = 0; i < out.length(); ++i) {
        // Each header record is allocated here and placed into the returned page array.
        out[static_cast<std::ptrdiff_t>(i)] = new IssueHeaderData;
        out[static_cast<std::ptrdiff_t>(i)]->id = answer(page)[i];
      }
      return out;
    });
    std::vector<std::int64_t> got;
    // The joined result iterates as record pointers, in page order.
    for (IssueHeaderData* h : headers) got.push_back(h->id);
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(calls, c.calls);

    calls = 0;
    // AllIdPages uses the same stopping rule on pages of ids, so it shares the expected ids and
    // call counts.
    const soap::IntegerArray ids = AllIdPages(c.per_page, [&](std::int64_t page) {
      ++calls;
      const auto& v = answer(page);
      return soap::IntegerArray(std::vector<std::int64_t>(v.begin(), v.end()));
    });
    EXPECT_EQ(std::vector<std::int64_t>(ids.begin(), ids.end()), c.want);
    EXPECT_EQ(calls, c.calls);
  }
}

}  // namespace
