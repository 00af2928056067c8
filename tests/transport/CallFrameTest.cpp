// One call through a port over HTTP: the request it sends, and how each
// kind of answer becomes a result or an error.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "support/LoopbackServer.h"

namespace {

using NS_mantisconnect::GetServicePort;
using NS_mantisconnect::MantisConnectPortType;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;
using testsupport::Reply;

// The canned success answer for mc_version, whose return text is 1.2.3; it begins with an XML
// declaration, which the latin1 body below drops by cutting after the first "?>", and which the
// declaration_before_charset row depends on.
const std::string kVersionXml =
    testsupport::ReturnResponse("mc_version", "<return xsi:type=\"xsd:string\">1.2.3</return>");
// The SOAPAction the port sends for mc_version; it holds no loopback port, so it stays fixed while
// the URL in error messages changes with every server.
const std::string kVersionAction = "http://localhost/demo/api/soap/mantisconnect.php/mc_version";

// A response whose bytes go out exactly as given; with raw non-empty the server ignores the other
// fields and closes after sending.
CannedResponse Raw(std::string bytes) {
  CannedResponse r;
  r.raw = std::move(bytes);
  return r;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One value per error type CallVersion tells apart, plus Result for a normal return and Other for
// any other std::exception.
enum class Kind { Result, HttpError, SoapFault, ResponseError, DecodeError, TransportError, Other };

struct Outcome {
  Kind kind;
  std::string text;  // the result, or the error message
};

// Turns one mc_version call into an Outcome. The first matching handler wins, so the order of the
// catch clauses decides which kind is recorded; an exception not derived from std::exception is
// not caught here.
Outcome CallVersion(MantisConnectPortType& port) {
  try {
    return {Kind::Result, port.mc_version()};
  } catch (const soap::HttpError& e) {
    return {Kind::HttpError, e.what()};
  } catch (const soap::SoapFault& e) {
    return {Kind::SoapFault, e.what()};
  } catch (const soap::ResponseError& e) {
    return {Kind::ResponseError, e.what()};
  } catch (const soap::DecodeError& e) {
    return {Kind::DecodeError, e.what()};
  } catch (const soap::TransportError& e) {
    return {Kind::TransportError, e.what()};
  } catch (const std::exception& e) {
    return {Kind::Other, e.what()};
  }
}

struct FrameCase {
  const char* name;
  CannedResponse response;
  Kind kind;
  std::string text;     // "{url}" stands for the endpoint
  bool exact = true;    // false: `text` is the message's ending
};

// Each row gets a server, port and connection of its own; after its outcome is checked, the same
// port must still return a normal result.
TEST(CallFrameTest, AnswersBecomeResultsOrErrors) {
  // A fault sent with status 500; the SoapFault expected from it has the faultstring as its
  // message.
  const std::string fault =
      testsupport::SoapEnvelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>"
                                "<faultstring>Access denied</faultstring></SOAP-ENV:Fault>");
  // Used with a text/html type that has a charset parameter, so the body is parsed and fails only
  // at the envelope check.
  const std::string html = "<html><body>It works!</body></html>";
  // No Content-Length: the client learns the body has ended only when the server closes the
  // connection.
  CannedResponse close_delimited = Reply(200, "OK", "text/xml", kVersionXml);
  close_delimited.close_without_length = true;
  // Repeated Set-Cookie, an empty value and a lower-case name with a padded value must not keep
  // the call from succeeding.
  CannedResponse odd_headers = Reply(200, "OK", "text/xml; charset=utf-8", kVersionXml);
  odd_headers.extra_headers = {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"X-Empty", ""},
                               {"x-lower-case", "  spaced  "}};
  std::string chunked = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n";
  // The body goes out in 40-byte pieces, each preceded by its length in hex and CRLF; a 95-byte
  // body would give chunks of 28, 28 and f bytes.
  for (std::size_t at = 0; at < kVersionXml.size(); at += 40) {
    const std::string piece = kVersionXml.substr(at, 40);
    // Pieces are at most 40 bytes, so the size text is at most two hex digits and CRLF, which fits
    // with its terminator.
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    chunked += size + piece + "\r\n";
  }
  chunked += "0\r\n\r\n";
  // Without an XML declaration, the charset of the Content-Type tells how
  // to read the body.
  const std::string latin1 = Replace(kVersionXml.substr(kVersionXml.find("?>") + 2), "1.2.3", "Versi\xF3n 3");

  // In order: success under each body framing; HTTP errors whose message is reason, status and
  // URL, with a 302 not followed and the reason taken from the final response after a 100
  // Continue; a 500 read as a fault, or as a result when its body is a normal answer; the
  // Content-Type check on the whole value; charsets, where a declaration in the body outweighs an
  // unsupported header charset; bodies that are not SOAP; and a body shorter than its
  // Content-Length, which fails in the transport.
  const FrameCase cases[] = {
      {"ok", Reply(200, "OK", "text/xml; charset=utf-8", kVersionXml), Kind::Result, "1.2.3"},
      {"no_content_type", Reply(200, "OK", "", kVersionXml), Kind::Result, "1.2.3"},
      {"ends_at_close", close_delimited, Kind::Result, "1.2.3"},
      {"chunked", Raw(chunked), Kind::Result, "1.2.3"},
      {"repeated_and_unusual_headers", odd_headers, Kind::Result, "1.2.3"},
      {"status_404", Reply(404, "Not Found", "text/html", "<html/>"), Kind::HttpError,
       "Not Found (404) - '{url}'"},
      {"redirect_not_followed", Reply(302, "Found", "text/xml", kVersionXml), Kind::HttpError,
       "Found (302) - '{url}'"},
      {"reason_of_final_response",
       Raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 503 Down For Maintenance\r\n"
           "Content-Length: 0\r\n\r\n"),
       Kind::HttpError, "Down For Maintenance (503) - '{url}'"},
      {"status_500_fault", Reply(500, "Internal Server Error", "text/xml", fault), Kind::SoapFault,
       "Access denied"},
      {"status_500_read_like_success", Reply(500, "Internal Server Error", "text/xml", kVersionXml),
       Kind::Result, "1.2.3"},
      {"text_html", Reply(200, "OK", "text/html", kVersionXml), Kind::ResponseError,
       "Received content of invalid Content-Type setting: text/html - SOAP expects \"text/xml\""},
      {"text_plain_any_case", Reply(200, "OK", "TEXT/Plain", kVersionXml), Kind::ResponseError,
       "Received content of invalid Content-Type setting: TEXT/Plain - SOAP expects \"text/xml\""},
      // The test is on the whole value: with a parameter the body is read...
      {"text_html_with_charset_soap_body", Reply(200, "OK", "text/html; charset=utf-8", kVersionXml),
       Kind::Result, "1.2.3"},
      // ...and fails only if it is not SOAP.
      {"text_html_with_charset_html_body", Reply(200, "OK", "text/html; charset=utf-8", html),
       Kind::ResponseError,
       "DocumentElement http://schemas.xmlsoap.org/soap/envelope/:Envelope expected, :html found"},
      {"latin1_charset", Reply(200, "OK", "text/xml; charset=ISO-8859-1", latin1), Kind::Result,
       "Versi\xC3\xB3n 3"},
      {"quoted_charset", Reply(200, "OK", "text/xml; charset=\"latin1\"", latin1), Kind::Result,
       "Versi\xC3\xB3n 3"},
      {"unreadable_charset", Reply(200, "OK", "text/xml; charset=windows-1252", latin1),
       Kind::ResponseError, "Unsupported charset 'windows-1252' in the response's Content-Type"},
      {"declaration_before_charset", Reply(200, "OK", "text/xml; charset=windows-1252", kVersionXml),
       Kind::Result, "1.2.3"},
      {"empty_body", Reply(200, "OK", "text/xml", ""), Kind::ResponseError, "Invalid SOAP Response"},
      {"not_an_envelope", Reply(200, "OK", "text/xml", "<version>1.2.3</version>"),
       Kind::ResponseError,
       "DocumentElement http://schemas.xmlsoap.org/soap/envelope/:Envelope expected, :version found"},
      {"body_cut_short", Raw("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + kVersionXml),
       Kind::TransportError, " - URL:{url} - SOAPAction:" + kVersionAction, false},
  };

  for (const FrameCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    const auto port = GetServicePort(false, server.url());
    // ASSERT_NE returns from the whole test, so a null port also skips the remaining rows.
    ASSERT_NE(port, nullptr);

    const Outcome got = CallVersion(*port);
    // The URL holds this server's port, so the expected text can only be made now.
    const std::string expected = Replace(row.text, "{url}", server.url());
    // On a mismatch the message received is printed, to show which error came instead.
    EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(row.kind)) << got.text;
    // Rows with exact false check only the ending, because the text before it comes from the
    // system.
    if (row.exact) {
      EXPECT_EQ(got.text, expected);
    } else {
      EXPECT_TRUE(got.text.ends_with(expected)) << got.text;
    }

    // Whatever happened, the port carries on with the next call.
    server.Respond(Reply(200, "OK", "text/xml", kVersionXml));
    // Respond replaced the answer, so this call must succeed on the same port however the first
    // exchange ended, including an error status or a body cut short.
    const Outcome next = CallVersion(*port);
    EXPECT_EQ(next.kind, Kind::Result) << next.text;
    EXPECT_EQ(next.text, "1.2.3");
  }
}

// A fault with all four parts: what() and faultstring() give the same text, while code, actor and
// detail are kept apart.
TEST(CallFrameTest, FaultCarriesCodeActorAndDetail) {
  LoopbackServer server;
  server.Respond(Reply(500, "Internal Server Error", "text/xml; charset=utf-8",
                       testsupport::SoapEnvelope(
                           "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                           "<faultstring>Issue 77 not found</faultstring>"
                           "<faultactor>http://tracker/api</faultactor>"
                           "<detail><reason>no such issue</reason></detail></SOAP-ENV:Fault>")));
  const auto port = GetServicePort(false, server.url());
  try {
    port->mc_version();
    FAIL() << "no exception";
  } catch (const soap::SoapFault& e) {
    EXPECT_STREQ(e.what(), "Issue 77 not found");
    EXPECT_EQ(e.faultstring(), "Issue 77 not found");
    EXPECT_EQ(e.faultcode(), "SOAP-ENV:Server");
    EXPECT_EQ(e.faultactor(), "http://tracker/api");
    // Detail is checked by containment, so the markup around its text does not matter.
    EXPECT_NE(e.detail().find("no such issue"), std::string::npos) << e.detail();
  }
}

// Nothing listens on UnusedPort, so the call fails while connecting, before any HTTP exchange.
TEST(CallFrameTest, UnreachableEndpointNamesUrlAndAction) {
  const std::string url =
      "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/demo/api/soap/mantisconnect.php";
  const auto port = GetServicePort(false, url);
  try {
    port->mc_version();
    FAIL() << "no exception";
  } catch (const soap::TransportError& e) {
    const std::string message = e.what();
    // The message is the system's text followed by this tail; that text must be non-empty and on
    // one line, and the URL and action are also kept as fields.
    const std::string tail = " - URL:" + url + " - SOAPAction:" + kVersionAction;
    ASSERT_TRUE(message.ends_with(tail)) << message;
    const std::string text = message.substr(0, message.size() - tail.size());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(e.url(), url);
    EXPECT_EQ(e.soap_action(), kVersionAction);
  }
}

struct RequestCase {
  const char* name;
  std::string operation;
  std::function<void(MantisConnectPortType&)> call;
};

TEST(CallFrameTest, RequestCarriesTheSoapHeaders) {
  // A 2 MiB argument makes a request body large enough that a client might ask for 100 Continue;
  // Expect must still be absent.
  const std::string long_comment(2 * 1024 * 1024, 'c');
  const RequestCase cases[] = {
      {"no_parameters", "mc_version", [](MantisConnectPortType& p) { p.mc_version(); }},
      {"large_body", "mc_issue_checkin",
       [&](MantisConnectPortType& p) { p.mc_issue_checkin("u", "p", 1, long_comment, true); }},
  };
  for (const RequestCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    // Answers with the envelope matching the row's operation and return type; capturing row by
    // reference holds because the server is destroyed at the end of each iteration.
    server.Respond([&](const testsupport::RecordedRequest&) {
      return Reply(200, "OK", "text/xml",
                   testsupport::ReturnResponse(
                       row.operation, row.operation == "mc_version"
                                          ? "<return xsi:type=\"xsd:string\">1</return>"
                                          : "<return xsi:type=\"xsd:boolean\">true</return>"));
    });
    // The query string must reach the server unchanged in the request target.
    const auto port = GetServicePort(false, server.url("/demo/api/soap/mantisconnect.php?lang=en"));
    row.call(*port);

    const testsupport::RecordedRequest request = server.last_request();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/demo/api/soap/mantisconnect.php?lang=en");
    EXPECT_EQ(request.Header("Content-Type"), "text/xml; charset=\"utf-8\"");
    EXPECT_EQ(request.Header("SOAPAction"),
              "\"http://localhost/demo/api/soap/mantisconnect.php/" + row.operation + "\"");
    // Header returns empty for a missing header, so this holds when no Expect was sent or when it
    // was empty.
    EXPECT_EQ(request.Header("Expect"), "");
    // The operation's element appears with a namespace prefix and a space after its name.
    EXPECT_NE(request.body.find(":" + row.operation + " "), std::string::npos);
  }
}

struct ReuseCase {
  const char* name;
  bool server_closes;
  int expected_connections;
};

// With a Content-Length both calls share one connection; without it the server closes after each
// body, so the second call has to connect again.
TEST(CallFrameTest, PortReusesAKeptConnection) {
  const ReuseCase cases[] = {{"kept_alive", false, 1}, {"closed_by_server", true, 2}};
  for (const ReuseCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    CannedResponse response = Reply(200, "OK", "text/xml", kVersionXml);
    response.close_without_length = row.server_closes;
    server.Respond(response);
    const auto port = GetServicePort(false, server.url());
    EXPECT_EQ(port->mc_version(), "1.2.3");
    EXPECT_EQ(port->mc_version(), "1.2.3");
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.connections_accepted(), row.expected_connections);
  }
}

}  // namespace
