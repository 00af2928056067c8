// The tool against the loopback test server: what goes on the wire for the
// values given, and how the tool fails - every mistake in the command line
// or its input ends with the usage status before anything is sent, every
// other failure with the status of its kind, and none of them prints
// anything on stdout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "support/LoopbackServer.h"

namespace {

using clitest::CliOptions;
using clitest::CliResult;
using clitest::RunCli;

constexpr int kUsage = 2, kTransport = 3, kHttp = 4, kFault = 5, kBadResponse = 6;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class LoopbackTest : public ::testing::Test {
 protected:
  CliOptions Options(std::string stdin_text = {}) const {
    CliOptions options;
    options.env = {{"TRACKDESK_ENDPOINT", server_.url()},
                   {"TRACKDESK_USER", "username"},
                   {"TRACKDESK_PASSWORD", "kelpmint"}};
    options.stdin_text = std::move(stdin_text);
    return options;
  }

  testsupport::LoopbackServer server_;
};

// A file that is removed with the test.
class TempFile {
 public:
  explicit TempFile(const std::string& content) {
    char name[] = "/tmp/trackdesk-cli-test-XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    ::close(fd);
    std::ofstream(path_) << content;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST_F(LoopbackTest, BadInputIsAUsageErrorAndSendsNothing) {
  const TempFile malformed("{\n  \"text\": \"x\",,\n}");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string stdin_text;
    std::vector<std::string> message;
    std::map<std::string, std::string> env = {};
  } cases[] = {
      {"unknown operation", {"mc_issue_gte", "--issue_id", "1"}, "",
       {"unknown operation 'mc_issue_gte' (argument 1)"}},
      {"unknown parameter", {"mc_issue_get", "--issue_id", "1", "--issue_idd", "2"}, "",
       {"mc_issue_get has no parameter --issue_idd (argument 4)"}},
      {"missing parameter", {"mc_issue_get"}, "", {"mc_issue_get: --issue_id is required (integer)"}},
      {"text for an integer", {"mc_issue_get", "--issue_id", "12a"}, "",
       {"--issue_id (argument 3): expected an integer, got '12a'"}},
      {"integer beyond 64 bits", {"mc_issue_get", "--issue_id=9223372036854775808"}, "",
       {"--issue_id (argument 2): 9223372036854775808 is outside the 64-bit integer range"}},
      {"text for a boolean", {"mc_issue_checkin", "--issue_id", "1", "--comment", "c", "--fixed", "yes"}, "",
       {"--fixed (argument 7): expected true or false, got 'yes'"}},
      {"bytes not base64", {"mc_issue_attachment_add", "--issue_id", "1", "--name", "n", "--file_type", "t",
                            "--content", "#!"}, "",
       {"--content (argument 9): not base64"}},
      {"malformed JSON file", {"mc_issue_note_add", "--issue_id", "1", "--note", "@" + malformed.path()}, "",
       {"--note (argument 5) from '" + malformed.path() + "': malformed JSON", "line 2, column"}},
      {"missing JSON file", {"mc_issue_note_add", "--issue_id", "1", "--note", "@/nonexistent/n.json"}, "",
       {"--note (argument 5): cannot read '/nonexistent/n.json'"}},
      {"member of the wrong type", {"mc_issue_note_add", "--issue_id", "1", "--note", "-"}, R"({"text": 5})",
       {"--note (argument 5) from stdin: note.text: expected a string, found the number 5"}},
      {"unknown member", {"mc_issue_note_add", "--issue_id", "1", "--note", R"({"reporter":{"nam":"x"}})"}, "",
       {"--note (argument 5): note.reporter: AccountData has no member \"nam\""}},
      {"text XML cannot carry", {"mc_issue_get_id_from_summary", "--summary", "a\x01z"}, "",
       {"control character"}},
      {"endpoint of another scheme", {"--endpoint", "ftp://127.0.0.1/x", "mc_version"}, "",
       {"Invalid url 'ftp://127.0.0.1/x'"}},
      {"--all-pages on an operation without pages", {"--all-pages", "mc_issue_get", "--issue_id", "1"}, "",
       {"mc_issue_get is not a paged operation"}},
      {"--all-pages with pages of nothing", {"--all-pages", "mc_project_get_issues", "--project_id", "1",
                                             "--per_page", "0"}, "",
       {"--per_page"}},
      {"a limit setting that is not a number", {"mc_version"}, "", {"TRACKDESK_STALL_TIMEOUT='2m'"},
       {{"TRACKDESK_STALL_TIMEOUT", "2m"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliOptions options = Options(c.stdin_text);
    for (const auto& [name, value] : c.env) options.env[name] = value;
    const CliResult r = RunCli(c.args, options);
    EXPECT_EQ(r.status, kUsage) << r;
    EXPECT_EQ(r.out, "") << r;
    for (const std::string& part : c.message) EXPECT_TRUE(Contains(r.err, part)) << part << "\n" << r;
  }
  EXPECT_TRUE(server_.requests().empty()) << server_.requests().size() << " requests were sent";
}

TEST_F(LoopbackTest, CredentialsComeOnlyFromTheSettings) {
  CliOptions no_user = Options();
  no_user.env["TRACKDESK_USER"] = "";
  CliOptions no_password = Options();
  no_password.env["TRACKDESK_PASSWORD"] = "";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    CliOptions options;
    std::string message;
  } cases[] = {
      {"password on the command line", {"--password", "s3cret-pw", "mc_enum_status"}, Options(),
       "--password is not accepted"},
      {"password= on the command line", {"mc_enum_status", "--password=s3cret-pw"}, Options(),
       "TRACKDESK_PASSWORD"},
      {"no user", {"mc_enum_status"}, no_user, "no user name: give --user NAME or set TRACKDESK_USER"},
      {"no password and no terminal", {"mc_enum_status"}, no_password, "no password: set TRACKDESK_PASSWORD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult r = RunCli(c.args, c.options);
    EXPECT_EQ(r.status, kUsage) << r;
    EXPECT_EQ(r.out, "") << r;
    EXPECT_TRUE(Contains(r.err, c.message)) << r;
    EXPECT_FALSE(Contains(r.err, "s3cret-pw")) << r;
  }
  EXPECT_TRUE(server_.requests().empty());

  // An operation without credentials needs none.
  server_.Respond(testsupport::Reply(200, "OK", "text/xml", testsupport::ReturnResponse(
      "mc_version", R"(<return xsi:type="xsd:string">1.2.19</return>)")));
  CliOptions bare;
  bare.env = {{"TRACKDESK_ENDPOINT", server_.url()}};
  const CliResult r = RunCli({"mc_version"}, bare);
  EXPECT_EQ(r.status, 0) << r;
  EXPECT_EQ(r.out, "\"1.2.19\"\n");
}

TEST_F(LoopbackTest, EachKindOfFailureHasItsStatus) {
  const std::string fault = testsupport::SoapEnvelope(
      "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Database gone</faultstring>"
      "</SOAP-ENV:Fault>");
  const std::string unused = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/x.php";
  struct Case {
    const char* name;
    testsupport::CannedResponse response;
    std::vector<std::string> args;
    int status;
    std::string message;
    std::map<std::string, std::string> env = {};
  } cases[] = {
      {"no answer", {}, {"--endpoint", unused, "mc_version"}, kTransport, "URL:" + unused},
      {"HTTP error status", testsupport::Reply(404, "Not Found", "text/html", "<p>no</p>"), {"mc_version"},
       kHttp, "Not Found (404)"},
      {"SOAP fault", testsupport::Reply(500, "Internal Server Error", "text/xml", fault), {"mc_version"},
       kFault, "SOAP fault SOAP-ENV:Server: Database gone"},
      {"not XML", testsupport::Reply(200, "OK", "text/xml", "<unclosed"), {"mc_version"}, kBadResponse,
       "Malformed XML"},
      {"HTML page", testsupport::Reply(200, "OK", "text/html", "<html></html>"), {"mc_version"}, kBadResponse,
       "Content-Type"},
      {"description not found", testsupport::Reply(404, "Not Found", "text/html", ""),
       {"--wsdl", server_.url() + "?wsdl", "mc_version"}, kHttp, "Unable to load WSDL"},
      {"description not XML", testsupport::Reply(200, "OK", "text/xml", "<definitions"),
       {"--wsdl", server_.url() + "?wsdl", "mc_version"}, kBadResponse, "Unable to read WSDL"},
      {"answer over the size cap", testsupport::Reply(200, "OK", "text/xml", fault), {"mc_version"}, kTransport,
       "exceeds the response size cap of 100 bytes (TRACKDESK_MAX_RESPONSE_BYTES)",
       {{"TRACKDESK_MAX_RESPONSE_BYTES", "100"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Respond(c.response);
    CliOptions options = Options();
    for (const auto& [name, value] : c.env) options.env[name] = value;
    const CliResult r = RunCli(c.args, options);
    EXPECT_EQ(r.status, c.status) << r;
    EXPECT_EQ(r.out, "") << r;
    EXPECT_TRUE(Contains(r.err, c.message)) << r;
  }
}

// Integers keep all 64 bits from the command line and from JSON to the
// request, and from the response to stdout; a double would round them.
TEST_F(LoopbackTest, IntegersKeepAll64Bits) {
  server_.Respond(testsupport::Reply(200, "OK", "text/xml", testsupport::ReturnResponse(
      "mc_issue_note_add", R"(<return xsi:type="xsd:long">-9223372036854775808</return>)")));
  CliResult r = RunCli({"mc_issue_note_add", "--issue_id", "9223372036854775807", "--note",
                        R"({"id": 9007199254740993, "text": "x"})"},
                       Options());
  EXPECT_EQ(r.status, 0) << r;
  EXPECT_EQ(r.out, "-9223372036854775808\n");
  const std::string request = server_.last_request().body;
  EXPECT_TRUE(Contains(request, R"(<issue_id xsi:type="xsd:long">9223372036854775807</issue_id>)")) << request;
  EXPECT_TRUE(Contains(request, R"(<id xsi:type="xsd:long">9007199254740993</id>)")) << request;

  server_.Respond(testsupport::Reply(200, "OK", "text/xml", testsupport::ReturnResponse(
      "mc_issue_get", R"(<return xsi:type="ns1:IssueData"><id xsi:type="xsd:long">9007199254740993</id>)"
                      R"(<sponsorship_total xsi:type="xsd:long">-9223372036854775807</sponsorship_total>)"
                      "</return>")));
  r = RunCli({"mc_issue_get", "--issue_id", "-1"}, Options());
  EXPECT_EQ(r.status, 0) << r;
  EXPECT_EQ(r.out, "{\n  \"id\": 9007199254740993,\n  \"sponsorship_total\": -9223372036854775807\n}\n");
}

// A service that answers every page with the same full page must not keep
// the tool asking forever; what was written stays an unclosed array.
TEST_F(LoopbackTest, AllPagesStopsWhenTheServiceDoesNotPage) {
  const std::string item =
      R"(<item xsi:type="ns1:IssueHeaderData"><id xsi:type="xsd:long">%</id></item>)";
  std::string items;
  for (const char* id : {"5", "4"}) {
    std::string one = item;
    one.replace(one.find('%'), 1, id);
    items += one;
  }
  server_.Respond(testsupport::Reply(200, "OK", "text/xml", testsupport::ReturnResponse(
      "mc_project_get_issue_headers",
      R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:IssueHeaderData[2]">)" + items +
          "</return>")));
  const CliResult r = RunCli({"mc_project_get_issue_headers", "--all-pages", "--project_id", "1", "--per_page", "2"},
                             Options());
  EXPECT_EQ(r.status, kBadResponse) << r;
  EXPECT_TRUE(Contains(r.err, "the service does not page")) << r;
  EXPECT_EQ(server_.requests().size(), 2u);
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.front(), '[');
  EXPECT_FALSE(Contains(r.out, "]")) << r;
}

// A newer server answers a search page past the end with the last page
// again. --all-pages must take that page for the end: every issue once, a
// closed array, and no request after the first repeat.
TEST_F(LoopbackTest, AllPagesStopsOnARepeatedLastPage) {
  static constexpr int kIssues = 6;  // ids 1..6, in pages that divide evenly
  struct Case {
    const char* operation;
    std::vector<std::string> params;
    const char* type;  // of the answer's entries
    const char* item;  // one entry, % for the id
    const char* per_page;
    std::size_t requests;  // up to and including the repeated page
  } cases[] = {
      {"mc_filter_search_issue_ids", {"--filter", "{}"}, "xsd:integer", R"(<item xsi:type="xsd:integer">%</item>)", "2",
       4},
      {"mc_filter_search_issue_headers", {"--filter", R"({"project_id": [1]})"}, "ns1:IssueHeaderData",
       R"(<item xsi:type="ns1:IssueHeaderData"><id xsi:type="xsd:integer">%</id></item>)", "3", 3},
      {"mc_filter_search_issues", {"--filter", "{}"}, "ns1:IssueData",
       R"(<item xsi:type="ns1:IssueData"><id xsi:type="xsd:integer">%</id><summary xsi:type="xsd:string">)"
       R"(issue %</summary></item>)",
       "6", 2},
      {"mc_project_get_issues_for_user",
       {"--project_id", "0", "--filter_type", "assigned", "--target_user", R"({"id": 1})"}, "ns1:IssueData",
       R"(<item xsi:type="ns1:IssueData"><id xsi:type="xsd:integer">%</id></item>)", "2", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    testsupport::LoopbackServer server;
    server.Respond([&c](const testsupport::RecordedRequest& request) {
      const auto number = [&](const char* name) {
        std::smatch m;
        const std::regex element(std::string("<") + name + "[^>]*>(-?[0-9]+)<");
        if (!std::regex_search(request.body, m, element)) throw std::runtime_error(std::string("no ") + name);
        return std::stoi(m[1]);
      };
      const int per_page = number("per_page");
      const int pages = (kIssues + per_page - 1) / per_page;
      const int page = std::min(std::max(number("page_number"), 1), pages);
      std::string items;
      int count = 0;
      for (int id = (page - 1) * per_page + 1; id <= std::min(page * per_page, kIssues); ++id, ++count) {
        std::string item = c.item;
        for (std::size_t at; (at = item.find('%')) != std::string::npos;) item.replace(at, 1, std::to_string(id));
        items += item;
      }
      return testsupport::Reply(200, "OK", "text/xml", testsupport::ReturnResponse(
          c.operation, std::string(R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType=")") + c.type + "[" +
                           std::to_string(count) + "]\">" + items + "</return>"));
    });
    CliOptions options = Options();
    options.env["TRACKDESK_ENDPOINT"] = server.url();
    std::vector<std::string> args = {c.operation, "--all-pages", "--per_page", c.per_page};
    args.insert(args.end(), c.params.begin(), c.params.end());
    const CliResult r = RunCli(args, options);
    ASSERT_EQ(r.status, 0) << r;
    const nlohmann::ordered_json got = nlohmann::ordered_json::parse(r.out);
    std::vector<std::int64_t> ids;
    for (const auto& entry : got) ids.push_back(entry.is_object() ? entry.at("id").get<std::int64_t>()
                                                                   : entry.get<std::int64_t>());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(server.requests().size(), c.requests);
  }
}

// A server that sends an unasked page behind every page it is asked for:
// each page the tool prints is still the answer to its own request.
TEST_F(LoopbackTest, AllPagesGetTheirOwnPagesFromAServerOutOfStep) {
  const auto page_of = [](const std::vector<int>& ids) {
    std::string items;
    for (const int id : ids) {
      items += R"(<item xsi:type="ns1:IssueHeaderData"><id xsi:type="xsd:long">)" +
               std::to_string(id) + "</id></item>";
    }
    return testsupport::ReturnResponse(
        "mc_project_get_issue_headers",
        R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="ns1:IssueHeaderData[)" +
            std::to_string(ids.size()) + "]\">" + items + "</return>");
  };
  server_.Respond([&](const testsupport::RecordedRequest& request) {
    const auto at = request.body.find('>', request.body.find("<page_number")) + 1;
    const int page = std::stoi(request.body.substr(at));
    testsupport::CannedResponse r = testsupport::Reply(
        200, "OK", "text/xml", page_of(page <= 3 ? std::vector{page * 10 + 1, page * 10 + 2}
                                                 : std::vector<int>{}));
    const std::string unasked = page_of({900 + page, 950 + page});
    r.unasked = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                std::to_string(unasked.size()) + "\r\n\r\n" + unasked;
    return r;
  });
  const CliResult r = RunCli(
      {"mc_project_get_issue_headers", "--all-pages", "--project_id", "1", "--per_page", "2"}, Options());
  EXPECT_EQ(r.status, 0) << r;
  EXPECT_EQ(server_.requests().size(), 4u);
  std::string ids;
  for (auto at = r.out.find("\"id\": "); at != std::string::npos; at = r.out.find("\"id\": ", at + 1)) {
    ids += r.out.substr(at + 6, r.out.find_first_of(",\n", at) - at - 6) + ' ';
  }
  EXPECT_EQ(ids, "11 12 21 22 31 32 ") << r;
}

// A password in the endpoint URL shows as *** in the trace and in the
// message of the failure; the HTTP login's password shows nowhere.
TEST_F(LoopbackTest, PasswordInTheEndpointUrlIsMasked) {
  server_.Respond(testsupport::Reply(502, "Bad Gateway", "text/plain", "down"));
  CliOptions options = Options();
  options.env["TRACKDESK_HTTP_USER"] = "bob";
  options.env["TRACKDESK_HTTP_PASSWORD"] = "pw-ocelot";
  const std::string url = server_.url();
  options.env["TRACKDESK_ENDPOINT"] = "http://alice:hunter2@" + url.substr(std::string("http://").size());
  const CliResult r = RunCli({"mc_version", "--trace"}, options);
  EXPECT_EQ(r.status, kHttp) << r;
  EXPECT_FALSE(Contains(r.err, "hunter2")) << r;
  EXPECT_FALSE(Contains(r.err + r.out, "pw-ocelot")) << r;
  EXPECT_TRUE(Contains(r.err, "> POST http://alice:***@127.0.0.1:")) << r;
  EXPECT_TRUE(Contains(r.err, "Bad Gateway (502) - 'http://alice:***@127.0.0.1:")) << r;
}

}  // namespace
