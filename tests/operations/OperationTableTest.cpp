// Every operation of the interface, called through a real port against the
// loopback server: what goes on the wire (operation element, parameter
// elements in order with their types, SOAP action) and how the result of
// its kind comes back.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mantisconnect.h"
#include "mantisconnect/binding/Operations.h"
#include "support/LoopbackServer.h"

namespace {

using namespace NS_mantisconnect;
using Port = MantisConnectPortType;

// Result summaries, so one column of the table can say what came back.
std::string Summary(const std::string& v) { return "text:" + v; }
// The value is printed with std::to_string on a 64-bit integer, so it stays exact. The canned
// -9007199254740993 has magnitude 2^53+1, which a double cannot hold, so the comparison would fail
// if the client parsed it through floating point.
std::string Summary(std::int64_t v) { return "integer:" + std::to_string(v); }
std::string Summary(bool v) { return v ? "boolean:true" : "boolean:false"; }
// Each byte is printed in decimal and followed by a comma, so a filled array ends in a trailing
// comma and an empty one gives just "bytes:", which is what the nil case expects.
std::string Summary(const soap::ByteArray& v) {
  std::string s = "bytes:";
  for (auto b : v) s += std::to_string(b) + ",";
  return s;
}
// Same layout as the byte summary: every element is followed by a comma, so an empty array gives
// "integers:".
std::string Summary(const soap::IntegerArray& v) {
  std::string s = "integers:";
  for (auto i : v) s += std::to_string(i) + ",";
  return s;
}
// Items are joined with a trailing comma and not escaped. An empty array gives "texts:", and an
// item holding a comma would make the summary ambiguous.
std::string Summary(const soap::TextArray& v) {
  std::string s = "texts:";
  for (const auto& t : v) s += t + ",";
  return s;
}
// This takes ownership of every record pointer in the array and deletes each one after reading its
// type name. Arrays returned by the port must therefore be passed here exactly once.
template <class T>
std::string Summary(const soap::RecordArray<T>& v) {
  std::string s = "records:";
  for (T* r : v) {
    // Only the runtime record type's name goes into the summary, so this checks which class was
    // built for each item and not its fields.
    s += std::string(r->record_type().name) + ",";
    delete r;
  }
  return s;
}
// This takes ownership of a single returned record. A null pointer gives "record:null", which the
// second test uses for missing or nil return elements.
template <class T>
std::string Summary(T* record) {
  std::unique_ptr<T> owned(record);
  return owned ? "record:" + std::string(owned->record_type().name) : "record:null";
}

// The return element the fake service sends for a result kind, and the
// summary the client must make of it.
struct Canned {
  // The return element, placed by ReturnResponse inside the response's operation element.
  std::string return_xml;
  // The exact string that the matching Summary overload must produce once the client has parsed
  // return_xml.
  std::string summary;
};
// The fixed kinds are matched first. Any other kind is treated as "records:Class" or
// "record:Class", and the class name is whatever follows the first colon.
Canned CannedFor(const std::string& kind) {
  // The &amp; entity must reach the client as a plain "&", so the summary also checks entity
  // decoding.
  if (kind == "text") return {R"(<return xsi:type="xsd:string">1.2.3 &amp; more</return>)", "text:1.2.3 & more"};
  // The value is typed xsd:long and is negative with magnitude above 2^53, so a lossy parse would
  // show up in the summary.
  if (kind == "integer") return {R"(<return xsi:type="xsd:long">-9007199254740993</return>)", "integer:-9007199254740993"};
  if (kind == "boolean") return {R"(<return xsi:type="xsd:boolean">true</return>)", "boolean:true"};
  // The summary lists the bytes the client must get after base64-decoding "AP9o".
  if (kind == "bytes") return {R"(<return xsi:type="xsd:base64Binary">AP9o</return>)", "bytes:0,255,104,"};
  if (kind == "texts")
    return {R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:string[2]"><item xsi:type="xsd:string">a</item><item xsi:type="xsd:string">b</item></return>)",
            "texts:a,b,"};
  // The second item is negative, so the summary also checks that signs survive in integer arrays.
  if (kind == "integers")
    return {R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:integer[2]"><item xsi:type="xsd:integer">7</item><item xsi:type="xsd:integer">-3</item></return>)",
            "integers:7,-3,"};
  // For "records:IssueData" the colon is at index 7, so cls is "IssueData". A kind with no colon
  // gives npos+1, which wraps to 0, so cls is the whole kind.
  const auto colon = kind.find(':');
  const std::string cls = kind.substr(colon + 1);
  // The array has two items: one written inline and one that is only an href to a multiRef element
  // after the return element. The client must resolve both forms, and each shows up as cls in the
  // summary.
  if (kind.rfind("records:", 0) == 0)
    return {"<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns1:" + cls + "[2]\"><item xsi:type=\"ns1:" + cls +
                "\"/><item href=\"#r1\"/></return><multiRef id=\"r1\" xsi:type=\"ns1:" + cls + "\"/>",
            "records:" + cls + "," + cls + ","};
  // Any kind not handled above becomes a single empty element of type ns1:cls. The expected
  // summary is "record:" plus that class name.
  return {"<return xsi:type=\"ns1:" + cls + "\"/>", "record:" + cls};
}

// One operation per row. The rows must follow kOperations in declaration order, because the test
// matches row i against entry i.
struct Row {
  const char* op;
  // This starts as the operation's own parameters only. Table() then adds the two credential
  // elements in front for every operation except mc_version.
  const char* params;  // name:type of each parameter element, in order
  const char* result;  // result kind, see CannedFor
  // The call runs the operation on a port and returns its Summary, so the row's result kind and
  // this call must agree.
  std::function<std::string(Port&)> call;
};

// These are the credentials passed to every operation that takes them.
const std::string U = "user";
// The "&" makes the client escape the password in the request; the first test then checks that it
// parses back unchanged.
const std::string P = "pass&word";

// The data objects are static locals, so the capture-less lambdas can point at them and the
// addresses stay valid for as long as the rows are used.
std::vector<Row> Table() {
  static IssueData issue;
  static IssueNoteData note;
  static RelationshipData relationship;
  static ProjectData project;
  static ProjectVersionData version;
  static TagData tag;
  // The tag array holds a pointer to the static tag, so it is never a dangling element.
  static const TagDataArray tags{&tag};
  static const soap::ByteArray content{1, 2, 3};
  // A three-element id list sent by the array-of-ids operations. Only its element type,
  // SOAP-ENC:Array, is checked on the wire.
  static const soap::IntegerArray ids{1, 2, 9999};
  static AccountData account;
  static FilterSearchData search;
  // The two credential parameter elements. They come first in every operation that takes
  // credentials.
  const std::string cred = "username:xsd:string password:xsd:string";
  // The enumeration operations take only the credentials and all return ObjectRef arrays, so this
  // helper builds their rows with empty params and kind "records:ObjectRef".
  auto enums = [&](const char* op, std::function<ObjectRefArray(Port&)> f) {
    return Row{op, "", "records:ObjectRef", [f](Port& p) { return Summary(f(p)); }};
  };
  // The newer-interface rows stay at the end to keep the order the same as kOperations.
  std::vector<Row> rows = {
      {"mc_version", "", "text", [](Port& p) { return Summary(p.mc_version()); }},
      enums("mc_enum_status", [](Port& p) { return p.mc_enum_status(U, P); }),
      enums("mc_enum_priorities", [](Port& p) { return p.mc_enum_priorities(U, P); }),
      enums("mc_enum_severities", [](Port& p) { return p.mc_enum_severities(U, P); }),
      enums("mc_enum_reproducibilities", [](Port& p) { return p.mc_enum_reproducibilities(U, P); }),
      enums("mc_enum_projections", [](Port& p) { return p.mc_enum_projections(U, P); }),
      enums("mc_enum_etas", [](Port& p) { return p.mc_enum_etas(U, P); }),
      enums("mc_enum_resolutions", [](Port& p) { return p.mc_enum_resolutions(U, P); }),
      enums("mc_enum_access_levels", [](Port& p) { return p.mc_enum_access_levels(U, P); }),
      enums("mc_enum_project_status", [](Port& p) { return p.mc_enum_project_status(U, P); }),
      enums("mc_enum_project_view_states", [](Port& p) { return p.mc_enum_project_view_states(U, P); }),
      enums("mc_enum_view_states", [](Port& p) { return p.mc_enum_view_states(U, P); }),
      enums("mc_enum_custom_field_types", [](Port& p) { return p.mc_enum_custom_field_types(U, P); }),
      {"mc_enum_get", "enumeration:xsd:string", "text", [](Port& p) { return Summary(p.mc_enum_get(U, P, "status")); }},
      {"mc_issue_exists", "issue_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_issue_exists(U, P, 1)); }},
      {"mc_issue_get", "issue_id:xsd:long", "record:IssueData", [](Port& p) { return Summary(p.mc_issue_get(U, P, 1)); }},
      {"mc_issue_get_biggest_id", "project_id:xsd:long", "integer", [](Port& p) { return Summary(p.mc_issue_get_biggest_id(U, P, 1)); }},
      {"mc_issue_get_id_from_summary", "summary:xsd:string", "integer", [](Port& p) { return Summary(p.mc_issue_get_id_from_summary(U, P, "s")); }},
      {"mc_issue_add", "issue:href", "integer", [](Port& p) { return Summary(p.mc_issue_add(U, P, &issue)); }},
      {"mc_issue_update", "issueId:xsd:long issue:href", "boolean", [](Port& p) { return Summary(p.mc_issue_update(U, P, 1, &issue)); }},
      {"mc_issue_set_tags", "issue_id:xsd:long tags:SOAP-ENC:Array", "boolean", [](Port& p) { return Summary(p.mc_issue_set_tags(U, P, 1, tags)); }},
      {"mc_issue_delete", "issue_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_issue_delete(U, P, 1)); }},
      {"mc_issue_note_add", "issue_id:xsd:long note:href", "integer", [](Port& p) { return Summary(p.mc_issue_note_add(U, P, 1, &note)); }},
      {"mc_issue_note_delete", "issue_note_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_issue_note_delete(U, P, 1)); }},
      {"mc_issue_note_update", "note:href", "boolean", [](Port& p) { return Summary(p.mc_issue_note_update(U, P, &note)); }},
      {"mc_issue_relationship_add", "issue_id:xsd:long relationship:href", "integer", [](Port& p) { return Summary(p.mc_issue_relationship_add(U, P, 1, &relationship)); }},
      {"mc_issue_relationship_delete", "issue_id:xsd:long relationship_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_issue_relationship_delete(U, P, 1, 2)); }},
      {"mc_issue_attachment_add", "issue_id:xsd:long name:xsd:string file_type:xsd:string content:xsd:base64Binary", "integer",
       [](Port& p) { return Summary(p.mc_issue_attachment_add(U, P, 1, "a.txt", "text/plain", content)); }},
      {"mc_issue_attachment_delete", "issue_attachment_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_issue_attachment_delete(U, P, 1)); }},
      {"mc_issue_attachment_get", "issue_attachment_id:xsd:long", "bytes", [](Port& p) { return Summary(p.mc_issue_attachment_get(U, P, 1)); }},
      {"mc_project_add", "project:href", "integer", [](Port& p) { return Summary(p.mc_project_add(U, P, &project)); }},
      {"mc_project_delete", "project_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_project_delete(U, P, 1)); }},
      {"mc_project_update", "project_id:xsd:long project:href", "boolean", [](Port& p) { return Summary(p.mc_project_update(U, P, 1, &project)); }},
      {"mc_project_get_id_from_name", "project_name:xsd:string", "integer", [](Port& p) { return Summary(p.mc_project_get_id_from_name(U, P, "x")); }},
      {"mc_project_get_issues", "project_id:xsd:long page_number:xsd:long per_page:xsd:long", "records:IssueData",
       [](Port& p) { return Summary(p.mc_project_get_issues(U, P, 1, 2, 3)); }},
      {"mc_project_get_issue_headers", "project_id:xsd:long page_number:xsd:long per_page:xsd:long", "records:IssueHeaderData",
       [](Port& p) { return Summary(p.mc_project_get_issue_headers(U, P, 1, 2, 3)); }},
      {"mc_project_get_users", "project_id:xsd:long access:xsd:long", "records:AccountData", [](Port& p) { return Summary(p.mc_project_get_users(U, P, 1, 2)); }},
      {"mc_projects_get_user_accessible", "", "records:ProjectData", [](Port& p) { return Summary(p.mc_projects_get_user_accessible(U, P)); }},
      {"mc_project_get_categories", "project_id:xsd:long", "texts", [](Port& p) { return Summary(p.mc_project_get_categories(U, P, 1)); }},
      {"mc_project_add_category", "project_id:xsd:long p_category_name:xsd:string", "integer", [](Port& p) { return Summary(p.mc_project_add_category(U, P, 1, "c")); }},
      {"mc_project_delete_category", "project_id:xsd:long p_category_name:xsd:string", "integer", [](Port& p) { return Summary(p.mc_project_delete_category(U, P, 1, "c")); }},
      {"mc_project_rename_category_by_name", "project_id:xsd:long p_category_name:xsd:string p_category_name_new:xsd:string p_assigned_to:xsd:long", "integer",
       [](Port& p) { return Summary(p.mc_project_rename_category_by_name(U, P, 1, "c", "d", 4)); }},
      {"mc_project_get_versions", "project_id:xsd:long", "records:ProjectVersionData", [](Port& p) { return Summary(p.mc_project_get_versions(U, P, 1)); }},
      {"mc_project_version_add", "version:href", "integer", [](Port& p) { return Summary(p.mc_project_version_add(U, P, &version)); }},
      {"mc_project_version_update", "version_id:xsd:long version:href", "boolean", [](Port& p) { return Summary(p.mc_project_version_update(U, P, 1, &version)); }},
      {"mc_project_version_delete", "version_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_project_version_delete(U, P, 1)); }},
      {"mc_project_get_released_versions", "project_id:xsd:long", "records:ProjectVersionData", [](Port& p) { return Summary(p.mc_project_get_released_versions(U, P, 1)); }},
      {"mc_project_get_unreleased_versions", "project_id:xsd:long", "records:ProjectVersionData", [](Port& p) { return Summary(p.mc_project_get_unreleased_versions(U, P, 1)); }},
      {"mc_project_get_attachments", "project_id:xsd:long", "records:ProjectAttachmentData", [](Port& p) { return Summary(p.mc_project_get_attachments(U, P, 1)); }},
      {"mc_project_get_custom_fields", "project_id:xsd:long", "records:CustomFieldDefinitionData", [](Port& p) { return Summary(p.mc_project_get_custom_fields(U, P, 1)); }},
      {"mc_project_attachment_get", "project_attachment_id:xsd:long", "bytes", [](Port& p) { return Summary(p.mc_project_attachment_get(U, P, 1)); }},
      {"mc_project_attachment_add", "project_id:xsd:long name:xsd:string title:xsd:string description:xsd:string file_type:xsd:string content:xsd:base64Binary", "integer",
       [](Port& p) { return Summary(p.mc_project_attachment_add(U, P, 1, "n", "t", "d", "f", content)); }},
      {"mc_project_attachment_delete", "project_attachment_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_project_attachment_delete(U, P, 1)); }},
      {"mc_project_get_all_subprojects", "project_id:xsd:long", "texts", [](Port& p) { return Summary(p.mc_project_get_all_subprojects(U, P, 1)); }},
      {"mc_filter_get", "project_id:xsd:long", "records:FilterData", [](Port& p) { return Summary(p.mc_filter_get(U, P, 1)); }},
      {"mc_filter_get_issues", "project_id:xsd:long filter_id:xsd:long page_number:xsd:long per_page:xsd:long", "records:IssueData",
       [](Port& p) { return Summary(p.mc_filter_get_issues(U, P, 1, 2, 3, 4)); }},
      {"mc_filter_get_issue_headers", "project_id:xsd:long filter_id:xsd:long page_number:xsd:long per_page:xsd:long", "records:IssueHeaderData",
       [](Port& p) { return Summary(p.mc_filter_get_issue_headers(U, P, 1, 2, 3, 4)); }},
      {"mc_config_get_string", "config_var:xsd:string", "text", [](Port& p) { return Summary(p.mc_config_get_string(U, P, "v")); }},
      {"mc_issue_checkin", "issue_id:xsd:long comment:xsd:string fixed:xsd:boolean", "boolean", [](Port& p) { return Summary(p.mc_issue_checkin(U, P, 1, "c", true)); }},
      {"mc_user_pref_get_pref", "project_id:xsd:long pref_name:xsd:string", "text", [](Port& p) { return Summary(p.mc_user_pref_get_pref(U, P, 1, "n")); }},
      {"mc_user_profiles_get_all", "page_number:xsd:long per_page:xsd:long", "record:ProfileDataSearchResult", [](Port& p) { return Summary(p.mc_user_profiles_get_all(U, P, 1, 2)); }},
      {"mc_tag_get_all", "page_number:xsd:long per_page:xsd:long", "record:TagDataSearchResult", [](Port& p) { return Summary(p.mc_tag_get_all(U, P, 1, 2)); }},
      {"mc_tag_add", "tag:href", "integer", [](Port& p) { return Summary(p.mc_tag_add(U, P, &tag)); }},
      {"mc_tag_delete", "tag_id:xsd:long", "boolean", [](Port& p) { return Summary(p.mc_tag_delete(U, P, 1)); }},
      // The newer interface.
      {"mc_login", "", "record:UserData", [](Port& p) { return Summary(p.mc_login(U, P)); }},
      {"mc_issues_get", "issue_ids:SOAP-ENC:Array", "records:IssueData", [](Port& p) { return Summary(p.mc_issues_get(U, P, ids)); }},
      {"mc_issues_get_header", "issue_ids:SOAP-ENC:Array", "records:IssueHeaderData", [](Port& p) { return Summary(p.mc_issues_get_header(U, P, ids)); }},
      {"mc_issue_get_history", "issue_id:xsd:long", "records:HistoryData", [](Port& p) { return Summary(p.mc_issue_get_history(U, P, 1)); }},
      {"mc_project_get_issues_for_user", "project_id:xsd:long filter_type:xsd:string target_user:href page_number:xsd:long per_page:xsd:long", "records:IssueData",
       [](Port& p) { return Summary(p.mc_project_get_issues_for_user(U, P, 1, "assigned", &account, 2, 3)); }},
      {"mc_filter_search_issues", "filter:href page_number:xsd:long per_page:xsd:long", "records:IssueData",
       [](Port& p) { return Summary(p.mc_filter_search_issues(U, P, &search, 1, 2)); }},
      {"mc_filter_search_issue_headers", "filter:href page_number:xsd:long per_page:xsd:long", "records:IssueHeaderData",
       [](Port& p) { return Summary(p.mc_filter_search_issue_headers(U, P, &search, 1, 2)); }},
      {"mc_filter_search_issue_ids", "filter:href page_number:xsd:long per_page:xsd:long", "integers",
       [](Port& p) { return Summary(p.mc_filter_search_issue_ids(U, P, &search, 1, 2)); }},
  };
  // This adds the credential elements in front of each row's own parameter list.
  for (Row& row : rows) {
    // mc_version has no credentials, so its params stay empty.
    if (std::string(row.op) == "mc_version") continue;
    // A deque keeps existing elements in place when push_back adds new ones, so each c_str()
    // stored in a row stays valid. It is static so the strings outlive Table(), and it grows on
    // every call.
    static std::deque<std::string> keep;  // stable addresses
    // The separating space is added only when the row has its own parameters. mc_login keeps just
    // the two credentials, while mc_issue_exists becomes "username:xsd:string password:xsd:string
    // issue_id:xsd:long".
    keep.push_back(cred + (row.params[0] ? " " : "") + row.params);
    row.params = keep.back().c_str();
  }
  return rows;
}

// "name:type" of each child of the operation element; records show as href.
std::string ParamsOnTheWire(const pugi::xml_node& op) {
  std::string out;
  for (pugi::xml_node child : op.children()) {
    // Whitespace and other non-element nodes between the parameters are skipped, so the check does
    // not depend on how the request is formatted.
    if (child.type() != pugi::node_element) continue;
    if (!out.empty()) out += ' ';
    out += child.name();
    out += ':';
    // A parameter that carries href is shown as "href" whatever type it has. Otherwise its
    // xsi:type value is used, which is an empty string if the attribute is absent.
    out += child.attribute("href") ? "href" : child.attribute("xsi:type").value();
  }
  return out;
}

// Every operation is run against one port and one server, one call after another.
TEST(OperationTable, EveryOperationOnTheWireAndBack) {
  testsupport::LoopbackServer server;
  // The handler captures this by reference. The loop sets it before each call, so the server
  // answers with the return element of that row's kind.
  std::string result_kind;
  server.Respond([&](const testsupport::RecordedRequest&) {
    testsupport::CannedResponse r;
    // The response's operation element is always named "op", so the client must not depend on that
    // element's name to find the return element.
    r.body = testsupport::ReturnResponse("op", CannedFor(result_kind).return_xml);
    return r;
  });
  // The port is created for the loopback server's URL.
  auto port = GetServicePort(false, server.url());
  ASSERT_TRUE(port);

  const std::vector<Row> rows = Table();
  // This makes the table cover every declared operation exactly once in count. Together with the
  // per-index name check, it pins the order as well.
  ASSERT_EQ(rows.size(), kOperationCount);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.op);
    // The test uses index i both for the row and for kOperations, so a reordered table fails here.
    EXPECT_EQ(kOperations[i].name, row.op) << "declaration order";
    result_kind = row.result;
    std::string summary;
    // If any operation throws, the whole test stops at that row, because this is an assertion and
    // not an expectation.
    ASSERT_NO_THROW(summary = row.call(*port));
    EXPECT_EQ(summary, CannedFor(row.result).summary);

    // The request is read only after the call returns, so it is the one this row's call sent.
    const testsupport::RecordedRequest request = server.last_request();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/demo/api/soap/mantisconnect.php");
    // The expected SOAPAction is a quoted URL that ends with the operation name.
    EXPECT_EQ(request.Header("SOAPAction"),
              "\"http://localhost/demo/api/soap/mantisconnect.php/" + std::string(row.op) + "\"");
    pugi::xml_document doc;
    // If the request body fails to parse, the test stops, since the checks below would read empty
    // nodes.
    ASSERT_TRUE(doc.load_string(request.body.c_str()));
    // The nodes are looked up by their prefixed names, so the checks depend on the client writing
    // the SOAP-ENV and NS1 prefixes exactly.
    const pugi::xml_node body = doc.child("SOAP-ENV:Envelope").child("SOAP-ENV:Body");
    EXPECT_STREQ(body.attribute("xmlns:NS1").value(), "http://localhost/mantisconnect");
    // The operation element must be the first child of Body. A node placed before it would be
    // checked here in its place.
    const pugi::xml_node op = body.first_child();
    EXPECT_EQ(std::string(op.name()), "NS1:" + std::string(row.op));
    EXPECT_STREQ(op.attribute("SOAP-ENV:encodingStyle").value(),
                 "http://schemas.xmlsoap.org/soap/encoding/");
    // The full ordered list of names and types is compared, so one extra, missing or reordered
    // parameter fails the row.
    EXPECT_EQ(ParamsOnTheWire(op), row.params);
    // Every row except mc_version has a password element. pugixml decodes the entity, so getting
    // the raw "pass&word" back shows it was escaped and not sent as a bare "&".
    if (std::string(row.params).find("password") != std::string::npos) {
      EXPECT_STREQ(op.child("password").text().get(), "pass&word");
    }
  }
}

// What a response without a return element, or with a nil one, means for
// each kind of result.
TEST(OperationTable, MissingOrNilReturnElementByResultKind) {
  testsupport::LoopbackServer server;
  // The handler captures this by reference, and the loop sets it before each call.
  std::string response_content;
  server.Respond([&](const testsupport::RecordedRequest&) {
    testsupport::CannedResponse r;
    r.body = testsupport::ReturnResponse("op", response_content);
    return r;
  });
  auto port = GetServicePort(false, server.url());
  // A reply with no return element, only other children.
  const std::string two_children = R"(<first xsi:type="xsd:string">a</first><second xsi:type="xsd:string">b</second>)";
  // A nil return element with no type attribute.
  const std::string nil = R"(<return xsi:nil="true"/>)";
  // A nil return element that also carries a boolean type.
  const std::string nil_typed = R"(<return xsi:type="xsd:boolean" xsi:nil="true"/>)";
  struct Case {
    const char* name;
    std::string content;
    std::function<std::string(Port&)> call;
    // The literal "error" means the call must throw ResponseError. Any other value is compared
    // with the call's summary.
    std::string expected;  // summary, or "error"
  };
  // Missing or nil returns give null for single records. The custom-field and filter arrays fail
  // instead, and text fails when the return is missing. A child named "Return" is still taken even
  // when other children come before it.
  const std::vector<Case> cases = {
      {"no children: issue is null", "", [](Port& p) { return Summary(p.mc_issue_get(U, P, 1)); }, "record:null"},
      {"nil: issue is null", nil, [](Port& p) { return Summary(p.mc_issue_get(U, P, 1)); }, "record:null"},
      {"two other children: issue is null", two_children, [](Port& p) { return Summary(p.mc_issue_get(U, P, 1)); }, "record:null"},
      {"no children: profiles are null", "", [](Port& p) { return Summary(p.mc_user_profiles_get_all(U, P, 1, 1)); }, "record:null"},
      {"no children: tags are null", "", [](Port& p) { return Summary(p.mc_tag_get_all(U, P, 1, 1)); }, "record:null"},
      {"no children: custom fields fail", "", [](Port& p) { return Summary(p.mc_project_get_custom_fields(U, P, 1)); }, "error"},
      {"no children: filters fail", "", [](Port& p) { return Summary(p.mc_filter_get(U, P, 1)); }, "error"},
      {"no children: version fails", "", [](Port& p) { return Summary(p.mc_version()); }, "error"},
      {"two other children: text fails", two_children, [](Port& p) { return Summary(p.mc_version()); }, "error"},
      {"Return among others is taken", R"(<other>x</other><Return xsi:type="xsd:string">v</Return>)",
       [](Port& p) { return Summary(p.mc_version()); }, "text:v"},
      {"nil boolean is false", nil_typed, [](Port& p) { return Summary(p.mc_issue_delete(U, P, 1)); }, "boolean:false"},
      {"nil integer is 0", nil, [](Port& p) { return Summary(p.mc_tag_add(U, P, nullptr)); }, "integer:0"},
      {"nil text is empty", nil, [](Port& p) { return Summary(p.mc_version()); }, "text:"},
      {"nil bytes are empty", nil, [](Port& p) { return Summary(p.mc_issue_attachment_get(U, P, 1)); }, "bytes:"},
      {"nil text array is empty", nil, [](Port& p) { return Summary(p.mc_project_get_categories(U, P, 1)); }, "texts:"},
  };
  // The same port is reused for every case, so one case's failure does not stop the cases after
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    response_content = c.content;
    if (c.expected == "error") {
      // ADD_FAILURE runs only when the call returns normally. An exception of another type is not
      // caught and fails the test.
      try {
        c.call(*port);
        ADD_FAILURE() << "no exception";
      } catch (const soap::ResponseError& e) {
        // rfind with start 0 equals 0 only if the message starts with this prefix. The rest, the
        // received XML, is not checked.
        EXPECT_EQ(std::string(e.what()).rfind("SOAP Response Packet: element matching function return not found, received \"<", 0), 0u)
            << e.what();
      }
    } else {
      // Null pointers and empty arrays from these cases are released by the Summary overloads.
      EXPECT_EQ(c.call(*port), c.expected);
    }
  }
}

}  // namespace
