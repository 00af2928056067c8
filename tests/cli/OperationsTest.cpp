// Operations of every family through the tool, compared with what the
// library returns for the same call on the same service.
#include <functional>
#include <string>
#include <vector>

#include "CliFixture.h"
#include "soap/codec/Base64.h"

namespace {

using clitest::AsJson;
using e2e::kDeveloper;
using nlohmann::ordered_json;
using Port = NS_mantisconnect::MantisConnectPortType;

// An empty subclass, so these tests get their own TEST_F name on top of clitest::CliTest.
class OperationsTest : public clitest::CliTest {};

// Each case runs the tool with `args`, then makes the same call through the library port with the
// same account, and compares the two JSON values.
TEST_F(OperationsTest, ResultsAreWhatTheLibraryReturns) {
  const std::string& u = kDeveloper.user;
  const std::string& p = kDeveloper.password;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // `expected` is called only after the tool has run, so both answers come from the same state
    // of the service.
    std::function<ordered_json(Port&)> expected;
  } cases[] = {
      {"version", {"mc_version"}, [](Port& port) { return ordered_json(port.mc_version()); }},
      {"an enumeration", {"mc_enum_severities"},
       [&](Port& port) { return AsJson(port.mc_enum_severities(u, p)); }},
      {"an issue", {"mc_issue_get", "--issue_id", "12938"},
       [&](Port& port) { return AsJson(port.mc_issue_get(u, p, 12938)); }},
      {"a flag", {"mc_issue_exists", "--issue_id", "12999"},
       [&](Port& port) { return ordered_json(port.mc_issue_exists(u, p, 12999)); }},
      {"an id", {"mc_issue_get_biggest_id", "--project_id", "1"},
       [&](Port& port) { return ordered_json(port.mc_issue_get_biggest_id(u, p, 1)); }},
      {"the project tree", {"mc_projects_get_user_accessible"},
       [&](Port& port) { return AsJson(port.mc_projects_get_user_accessible(u, p)); }},
      {"a list of texts", {"mc_project_get_categories", "--project_id", "1"},
       [&](Port& port) {
         // Categories come back as plain strings; they go into the array one by one, in the order
         // the library returns them.
         ordered_json out = ordered_json::array();
         for (const std::string& c : port.mc_project_get_categories(u, p, 1)) out.push_back(c);
         return out;
       }},
      {"attachment bytes", {"mc_issue_attachment_get", "--issue_attachment_id", "1"},
       [&](Port& port) {
         // The tool prints attachment bytes as base64 text, so the library's bytes are encoded the
         // same way before comparing. AppendBase64 appends to `text`, which starts empty.
         const soap::ByteArray bytes = port.mc_issue_attachment_get(u, p, 1);
         std::string text;
         soap::AppendBase64(text, bytes.data(), bytes.size());
         return ordered_json(text);
       }},
      {"a filter's issue headers",
       {"mc_filter_get_issue_headers", "--project_id", "1", "--filter_id", "1", "--page_number", "1",
        "--per_page", "0"},
       [&](Port& port) { return AsJson(port.mc_filter_get_issue_headers(u, p, 1, 1, 1, 0)); }},
      {"a tag search", {"mc_tag_get_all", "--page_number", "1", "--per_page", "4"},
       [&](Port& port) { return AsJson(port.mc_tag_get_all(u, p, 1, 4)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tool runs first; `want` is computed afterwards from the port.
    const ordered_json got = Json(c.args);
    const ordered_json want = c.expected(port());
    // Each dump is cut to 2000 characters so a large mismatch does not flood the failure message.
    EXPECT_EQ(got, want) << "tool: " << got.dump(1).substr(0, 2000) << "\nlibrary: " << want.dump(1).substr(0, 2000);
    // A null from the library would also match a null from the tool and prove nothing, so such a
    // case stops the test.
    ASSERT_FALSE(want.is_null());
  }
}

// Spot checks that do not go through the tool's own conversion: the forms
// a script relies on.
TEST_F(OperationsTest, ValuesHaveTheirJsonForms) {
  const ordered_json issue = Json({"mc_issue_get", "--issue_id", "12938"});
  EXPECT_EQ(issue["id"], 12938);
  EXPECT_EQ(issue["status"]["name"], "assigned");
  EXPECT_EQ(issue["due_date"], "2024-06-30T00:00:00Z");
  EXPECT_TRUE(issue["notes"].is_array());
  // find_first_not_of returns npos only when every character is from the base64 alphabet or '='
  // padding.
  EXPECT_EQ(Json({"mc_issue_attachment_get", "--issue_attachment_id", "1"}).get<std::string>().find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  // mc_issue_exists prints a bare JSON boolean, not an object.
  EXPECT_EQ(Json({"mc_issue_exists", "--issue_id", "12938"}), true);
}

TEST_F(OperationsTest, WsdlModeTakesTheEndpointFromTheDescription) {
  clitest::CliOptions options;
  // Port 1 on the local host is where the environment points, so the call can only succeed if the
  // endpoint comes from the WSDL named by --wsdl.
  options.env = {{"TRACKDESK_ENDPOINT", "http://127.0.0.1:1/nowhere"}};
  EXPECT_EQ(Json({"--wsdl", e2e::ServiceEnvironment::service()->wsdl_url(), "mc_version"}, options),
            port().mc_version());
}

}  // namespace
