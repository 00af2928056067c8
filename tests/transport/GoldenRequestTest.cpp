// The exact request documents of a few calls, kept as files next to this
// test and compared after dropping the whitespace between tags.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "support/LoopbackServer.h"

namespace {

using NS_mantisconnect::MantisConnectPortType;

// Opens the file in binary mode so its line endings stay as stored. A missing file reads as an
// empty string, which the test reports as a missing golden file.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(TRANSPORT_GOLDEN_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Drops whitespace that stands alone between two tags and around the document.
std::string Normalise(const std::string& xml) {
  std::string out;
  std::size_t i = 0;
  while (i < xml.size()) {
    // Whitespace can only be dropped at the start of the output or right after a '>'. The run is
    // then measured and skipped only if it reaches the end or a '<', so text such as " x y "
    // inside an element is kept, and "<a>  </a>" becomes "<a></a>".
    if (IsSpace(xml[i]) && (out.empty() || out.back() == '>')) {
      std::size_t j = i;
      while (j < xml.size() && IsSpace(xml[j])) ++j;
      if (j == xml.size() || xml[j] == '<') {
        i = j;
        continue;
      }
    }
    out += xml[i++];
  }
  return out;
}

// One tag or text run per line, for a readable diff.
std::vector<std::string> Lines(const std::string& xml) {
  // Starts with one empty line so the first character has a line to join. A '<' opens a new line
  // unless the current one is still empty, and a '>' closes it unless it is the last character, so
  // "<a>x</a>" gives "<a>", "x" and "</a>".
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] == '<' && !lines.back().empty()) lines.emplace_back();
    lines.back() += xml[i];
    if (xml[i] == '>' && i + 1 < xml.size()) lines.emplace_back();
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// Line diff by longest common subsequence: "  " same, "- " expected only,
// "+ " actual only.
std::string Diff(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  const std::size_t n = expected.size(), m = actual.size();
  // lcs[i][j] is the length of the longest common subsequence of expected[i..] and actual[j..]. It
  // is filled from the end, so each cell reads only cells below or to its right; the extra zero
  // row and column are the base.
  std::vector<std::vector<std::size_t>> lcs(n + 1, std::vector<std::size_t>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lcs[i][j] = expected[i] == actual[j] ? lcs[i + 1][j + 1] + 1
                                           : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::string out;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && expected[i] == actual[j]) {
      out += "  " + expected[i++] + "\n";
      ++j;
    } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
      out += "+ " + actual[j++] + "\n";
    } else {
      out += "- " + expected[i++] + "\n";
    }
  }
  return out;
}

struct GoldenCase {
  const char* file;
  std::function<void(MantisConnectPortType&)> call;
};

TEST(GoldenRequestTest, RequestsMatchTheirFiles) {
  const GoldenCase cases[] = {
      {"mc_version.xml", [](MantisConnectPortType& p) { p.mc_version(); }},
      {"mc_issue_checkin.xml",
       [](MantisConnectPortType& p) {
         p.mc_issue_checkin("administrator", "root", 42, "Fixed in r1234 & tested", true);
       }},
      {"mc_enum_status_empty_password.xml",
       [](MantisConnectPortType& p) { soap::Adopt(p.mc_enum_status("reporter", "")); }},
  };
  for (const GoldenCase& row : cases) {
    // Names the golden file in every failure raised during this iteration.
    SCOPED_TRACE(row.file);
    const std::string golden = ReadGolden(row.file);
    ASSERT_FALSE(golden.empty()) << "missing golden file";

    // Only the request matters here; the service answers every call with a fault.
    testsupport::LoopbackServer server;
    // The server is made afresh in each iteration, so the request it records belongs to this case
    // alone.
    server.Respond(testsupport::Reply(
        500, "Internal Server Error", "text/xml",
        testsupport::SoapEnvelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                                  "<faultstring>recorded</faultstring></SOAP-ENV:Fault>")));
    const auto port = NS_mantisconnect::GetServicePort(false, server.url());
    // The fault reply makes the call throw; the request has already been recorded, so the
    // comparison below still runs.
    EXPECT_THROW(row.call(*port), soap::SoapFault);

    // Both documents go through the same normalising, so only layout between tags may differ
    // without a failure.
    const std::string expected = Normalise(golden);
    const std::string actual = Normalise(server.last_request().body);
    EXPECT_EQ(expected, actual) << "request differs from " << row.file << ":\n"
                                << Diff(Lines(expected), Lines(actual));
  }
}

TEST(GoldenRequestTest, NormaliseKeepsTextAndDropsLayout) {
  // Spaces inside the text of an element survive, while CR LF and indentation between tags and
  // around the document are dropped.
  EXPECT_EQ(Normalise("\n<a>\n  <b> x y </b>\r\n  <c/>\n</a>\n"), "<a><b> x y </b><c/></a>");
  EXPECT_EQ(Normalise("<a>  </a>"), "<a></a>");
}

}  // namespace
