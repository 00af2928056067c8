// The libcurl transport against the loopback server: what goes out on the
// wire and how every shape of response comes back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "soap/transport/CurlTransport.h"
#include "soap/Errors.h"
#include "soap/codec/RequestBody.h"
#include "support/LoopbackServer.h"

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;

// A response sent exactly as given; the server ignores the other fields and closes after it.
CannedResponse Raw(std::string bytes) {
  CannedResponse r;
  r.raw = std::move(bytes);
  return r;
}

// Expected status, reason text, headers in the order received with their names' case kept, and
// body.
struct ResponseCase {
  const char* name;
  CannedResponse response;
  int status;
  std::string reason;
  Headers headers;
  std::string body;
};

// Each row uses a new server and transport for one POST and checks the parsed response to the
// byte, headers included.
TEST(CurlTransportTest, ReadsEveryShapeOfResponse) {
  CannedResponse with_length = testsupport::Reply(200, "OK", "text/xml", "<a/>");
  // Large enough to be received into room taken ahead from its length.
  std::string large(5 * 1024 * 1024 + 7, '\0');
  // The letters cycle with a period of 23, which divides no power of two, so a dropped or repeated
  // block of power-of-two size shifts every byte after it.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 23);
  CannedResponse large_with_length = testsupport::Reply(200, "OK", "text/xml", large);
  // The same body without Content-Length, so it is read until the server closes and no room can be
  // taken ahead.
  CannedResponse large_until_close = large_with_length;
  large_until_close.close_without_length = true;
  CannedResponse close_delimited = testsupport::Reply(200, "OK", "text/xml", "<until-close/>");
  close_delimited.close_without_length = true;

  // Expected headers are exactly what was sent: close-delimited answers carry Connection: close,
  // an HTTP/1.0 answer without length is read until close, a 100 Continue's headers give way to
  // the final response's, a name keeps its case while its value loses surrounding spaces, a folded
  // line joins with one space, and a missing reason text gives an empty reason.
  const ResponseCase cases[] = {
      {"content_length", with_length, 200, "OK",
       {{"Content-Type", "text/xml"}, {"Content-Length", "4"}}, "<a/>"},
      {"ends_at_close", close_delimited, 200, "OK",
       {{"Content-Type", "text/xml"}, {"Connection", "close"}}, "<until-close/>"},
      {"large_with_length", large_with_length, 200, "OK",
       {{"Content-Type", "text/xml"}, {"Content-Length", std::to_string(large.size())}}, large},
      {"large_until_close", large_until_close, 200, "OK",
       {{"Content-Type", "text/xml"}, {"Connection", "close"}}, large},
      {"http10_no_length",
       Raw("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<old/>"), 200, "OK",
       {{"Content-Type", "text/xml"}}, "<old/>"},
      {"chunked",
       Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
           "5\r\nHello\r\n7\r\n, world\r\n0\r\n\r\n"),
       200, "OK", {{"Transfer-Encoding", "chunked"}}, "Hello, world"},
      {"repeated_and_unusual_headers",
       Raw("HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\nSet-Cookie: b=2\r\nX-Empty:\r\n"
           "x-MiXeD-cAsE:   padded value  \r\nContent-Length: 2\r\n\r\nok"),
       200, "OK",
       {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"X-Empty", ""},
        {"x-MiXeD-cAsE", "padded value"}, {"Content-Length", "2"}},
       "ok"},
      {"interim_response_is_replaced_by_final",
       Raw("HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n"
           "HTTP/1.1 404 Gone Fishing Today\r\nContent-Length: 0\r\n\r\n"),
       404, "Gone Fishing Today", {{"Content-Length", "0"}}, ""},
      {"folded_header_value",
       Raw("HTTP/1.1 200 OK\r\nX-Folded: first\r\n   second\r\nContent-Length: 0\r\n\r\n"), 200,
       "OK", {{"X-Folded", "first second"}, {"Content-Length", "0"}}, ""},
      {"no_reason_text", Raw("HTTP/1.1 503\r\nContent-Length: 0\r\n\r\n"), 503, "",
       {{"Content-Length", "0"}}, ""},
  };

  for (const ResponseCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    soap::CurlTransport transport;
    const soap::HttpResponse got = transport.Post(server.url(), "urn:a", "<request/>");
    EXPECT_EQ(got.status, row.status);
    EXPECT_EQ(got.reason, row.reason);
    // Headers are compared as an ordered list, so order and repeats both count.
    EXPECT_EQ(got.headers, row.headers);
    EXPECT_EQ(got.body, row.body);
  }
}

// Header matches names in any case and returns the last match, here b=2 over a=1; a missing name
// gives an empty string.
TEST(CurlTransportTest, HeaderLookupIgnoresCaseAndTakesTheLast) {
  soap::HttpResponse response;
  response.headers = {{"Set-Cookie", "a=1"}, {"content-type", "text/xml"}, {"SET-COOKIE", "b=2"}};
  EXPECT_EQ(response.Header("set-cookie"), "b=2");
  EXPECT_EQ(response.Header("Content-Type"), "text/xml");
  EXPECT_EQ(response.Header("Content-Length"), "");
}

struct FailureCase {
  const char* name;
  CannedResponse response;  // served on the loopback server
  bool nothing_listening;   // connect to a port that refuses instead
};

// Every way of not getting a whole HTTP response is one TransportError whose
// message is the system's text, the URL and the action.
TEST(CurlTransportTest, FailedExchangeNamesUrlAndAction) {
  // A refused connection, a body ending before its declared 100 bytes, a reply that is not HTTP,
  // and a chunk size that is not hex.
  const FailureCase cases[] = {
      {"connection_refused", {}, true},
      {"body_shorter_than_length",
       Raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this"), false},
      {"not_http", Raw("SSH-2.0-OpenSSH\r\n\r\n"), false},
      {"broken_chunk", Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nx\r\n"),
       false},
  };
  for (const FailureCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    server.Respond(row.response);
    const std::string url = row.nothing_listening
                                ? "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/x"
                                : server.url();
    soap::CurlTransport transport;
    try {
      transport.Post(url, "urn:act#op", "<request/>");
      ADD_FAILURE() << "no exception";
    } catch (const soap::TransportError& e) {
      const std::string message = e.what();
      const std::string tail = " - URL:" + url + " - SOAPAction:urn:act#op";
      // Keeps the subtraction below from wrapping, which would make substr throw, and ensures some
      // system text precedes the tail.
      ASSERT_GT(message.size(), tail.size()) << message;
      EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
      const std::string text = message.substr(0, message.size() - tail.size());
      EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
      EXPECT_EQ(e.url(), url);
      EXPECT_EQ(e.soap_action(), "urn:act#op");
    }
  }
}

// With an empty action the message ends right after "SOAPAction:", and the system's text mentions
// connect.
TEST(CurlTransportTest, RefusedConnectionSaysSo) {
  const std::string url = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/";
  soap::CurlTransport transport;
  try {
    transport.Post(url, "", "<r/>");
    FAIL() << "no exception";
  } catch (const soap::TransportError& e) {
    EXPECT_NE(std::string(e.what()).find("connect"), std::string::npos) << e.what();
    EXPECT_TRUE(std::string(e.what()).ends_with(" - URL:" + url + " - SOAPAction:")) << e.what();
  }
}

struct RequestCase {
  const char* name;
  std::string action;
  std::string expected_action_header;
  std::size_t body_size;
};

TEST(CurlTransportTest, PostsTheSoapHeadersOnly) {
  const RequestCase cases[] = {
      {"plain", "http://host/ep.php/mc_version", "\"http://host/ep.php/mc_version\"", 300},
      {"empty_action", "", "\"\"", 300},
      // Large bodies are where an HTTP client would ask for 100 Continue.
      {"large_body", "urn:big", "\"urn:big\"", 3 * 1024 * 1024},
  };
  for (const RequestCase& row : cases) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    const std::string body(row.body_size, 'x');
    soap::CurlTransport transport;
    // The result is not used; only what the server recorded is checked.
    transport.Post(server.url("/soap/ep.php?lang=en"), row.action, body);

    const testsupport::RecordedRequest request = server.last_request();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/soap/ep.php?lang=en");
    EXPECT_EQ(request.body, body);
    EXPECT_EQ(request.Header("Content-Type"), "text/xml; charset=\"utf-8\"");
    // An empty action is still sent, as a pair of quotes.
    EXPECT_EQ(request.Header("SOAPAction"), row.expected_action_header);
    // Counting exact names catches a header sent twice, which Header would hide by returning only
    // the first; Expect must not appear at all, not even empty.
    int content_types = 0, actions = 0;
    for (const auto& [name, value] : request.headers) {
      EXPECT_NE(name, "Expect") << value;
      content_types += name == "Content-Type";
      actions += name == "SOAPAction";
    }
    EXPECT_EQ(content_types, 1);
    EXPECT_EQ(actions, 1);
  }
}

// The cast keeps the low eight bits, and i/251 adds one every 251 bytes so the pattern does not
// repeat every 256: byte 1 is 7, byte 37 is 3 (259 wrapped), byte 251 is 222 (1758 wrapped).
soap::ByteArray Bytes(std::size_t size) {
  soap::ByteArray bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

// A document whose byte content is encoded while it is sent goes out byte
// for byte as the same document made as one string, and again the same when
// it is sent once more on the kept connection.
TEST(CurlTransportTest, StreamedBodySendsTheWholeDocument) {
  struct BodyCase {
    const char* name;
    std::vector<soap::ByteArray> contents;  // each between two texts
  };
  // Content lengths 0 to 3 cover an empty content and each remainder modulo three.
  const BodyCase cases[] = {
      {"text_only", {}},
      {"short_contents", {Bytes(0), Bytes(1), Bytes(2), Bytes(3)}},
      // Longer than what is read out at once, and not a multiple of three.
      {"large_content", {Bytes(3 * 1024 * 1024 + 1)}},
  };
  for (const BodyCase& row : cases) {
    SCOPED_TRACE(row.name);
    soap::RequestBody body;
    body.AppendText("<env><a>");
    for (const soap::ByteArray& content : row.contents) {
      body.AppendBase64(content);
      body.AppendText("</a><a>");
    }
    body.AppendText("</a></env>");
    // The document made as one string is the reference that streaming must match.
    const std::string expected = body.ToString();

    LoopbackServer server;
    soap::CurlTransport transport;
    // The second round sends the same RequestBody again, which must give the same bytes.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      const soap::HttpResponse got = transport.PostBody(server.url(), "urn:a", body);
      EXPECT_EQ(got.status, 200);
      const testsupport::RecordedRequest request = server.last_request();
      EXPECT_EQ(request.body.size(), expected.size());
      EXPECT_TRUE(request.body == expected);
      // The size is announced up front, so the streamed length must equal the string's.
      EXPECT_EQ(request.Header("Content-Length"), std::to_string(expected.size()));
      EXPECT_EQ(request.Header("SOAPAction"), "\"urn:a\"");
      EXPECT_EQ(request.Header("Expect"), "");
    }
    // One connection for both rounds shows it was kept and reused after a streamed body.
    EXPECT_EQ(server.connections_accepted(), 1);
    // The next plain request still sends its own body.
    transport.Post(server.url(), "urn:b", "<plain/>");
    // A plain Post after streaming must send its own string, not the streamed document.
    EXPECT_EQ(server.last_request().body, "<plain/>");
  }
}

// Bodies of text alone and bodies with byte content are sent in pieces of
// different sizes. Following one another on one transport, each is sent
// whole, larger than either piece; a piece written past the room libcurl
// has for it would show under AddressSanitizer.
TEST(CurlTransportTest, BodiesOfEitherKindFollowOneAnotherWhole) {
  LoopbackServer server;
  soap::CurlTransport transport;
  // Text bodies and streamed bodies alternate for two rounds, each larger than the pieces it is
  // sent in.
  const std::string text = "<env>" + std::string(1536 * 1024, 'x') + "</env>";
  soap::RequestBody with_bytes;
  with_bytes.AppendText("<env><a>");
  with_bytes.AppendBase64(Bytes(2 * 1024 * 1024 + 2));
  with_bytes.AppendText("</a></env>");
  const std::string with_bytes_text = with_bytes.ToString();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(transport.Post(server.url(), "urn:a", text).status, 200);
    // Compared with == inside EXPECT_TRUE, so a failure does not print megabytes of body.
    EXPECT_TRUE(server.last_request().body == text);
    EXPECT_EQ(transport.PostBody(server.url(), "urn:a", with_bytes).status, 200);
    EXPECT_TRUE(server.last_request().body == with_bytes_text);
  }
}

// One transport keeps the headers of the last action for the next request
// with the same one: requests with other actions, a refused action, a GET
// and a streamed body in between must each still go out with their own.
TEST(CurlTransportTest, EachRequestSendsItsOwnAction) {
  // Steps repeat an action, change it, clear it, refuse one and mix in streamed and GET requests;
  // each sent step must carry its own headers.
  LoopbackServer server;
  soap::CurlTransport transport;
  soap::RequestBody streamed;
  streamed.AppendText("<env><a>");
  streamed.AppendBase64(Bytes(10));
  streamed.AppendText("</a></env>");
  enum class How { kPost, kPostBody, kGet, kRefused };
  const struct Step {
    How how;
    std::string action;
  } steps[] = {
      {How::kPost, "urn:a"},      {How::kPost, "urn:a"}, {How::kPost, "urn:b"},
      {How::kPost, ""},           {How::kPostBody, "urn:b"}, {How::kRefused, "urn:\n"},
      {How::kPost, "urn:a"},      {How::kGet, ""},       {How::kPost, "urn:a"},
      {How::kPostBody, "urn:c"},  {How::kPost, "urn:c"},
  };
  // Counts requests that should reach the server; the refused step leaves through continue before
  // being counted.
  int sent = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "step " << (&step - steps) << " " << step.action);
    switch (step.how) {
      case How::kPost:
        transport.Post(server.url(), step.action, "<r/>");
        break;
      case How::kPostBody:
        transport.PostBody(server.url(), step.action, streamed);
        break;
      case How::kGet:
        transport.Get(server.url());
        break;
      case How::kRefused:
        // A newline in the action is refused with soap::Error before anything is sent.
        EXPECT_THROW(transport.Post(server.url(), step.action, "<r/>"), soap::Error);
        continue;
    }
    ++sent;
    const testsupport::RecordedRequest request = server.last_request();
    // A GET must carry no SOAPAction, even right after a POST that set one.
    if (step.how == How::kGet) {
      EXPECT_EQ(request.Header("SOAPAction"), "");
      continue;
    }
    EXPECT_EQ(request.Header("SOAPAction"), "\"" + step.action + "\"");
    EXPECT_EQ(request.Header("Content-Type"), "text/xml; charset=\"utf-8\"");
  }
  // The server saw exactly the counted requests, so the refused step sent nothing.
  EXPECT_EQ(static_cast<int>(server.requests().size()), sent);
}

// What would end the quoted action early, or the header, is refused before
// anything is sent.
TEST(CurlTransportTest, ActionThatCannotBeQuotedIsNotSent) {
  LoopbackServer server;
  soap::CurlTransport transport;
  // A CRLF, a lone line feed, a double quote, a NUL kept by giving the string length 7, and the
  // DEL character.
  const std::string actions[] = {"urn:a\r\nX-Injected: 1", "urn:a\nb", "a\" X-Q: \"1",
                                 std::string("urn:a\0b", 7), "urn:\x7f"};
  for (const std::string& action : actions) {
    SCOPED_TRACE(action);
    try {
      transport.Post(server.url(), action, "<r/>");
      ADD_FAILURE() << "sent";
    } catch (const soap::Error& e) {
      const std::string message = e.what();
      EXPECT_TRUE(message.starts_with("Invalid SOAPAction '")) << message;
      // The search set is built with length 4 so the NUL counts; the message may quote the action,
      // but never with these characters raw.
      EXPECT_EQ(message.find_first_of(std::string("\r\n\0\x7f", 4)), std::string::npos) << message;
    }
  }
  // Not one connection: every action was refused before connecting.
  EXPECT_EQ(server.connections_accepted(), 0);
}

// A GET right after a POST on the same transport carries no body and none of the POST's SOAP
// headers, and its query reaches the server.
TEST(CurlTransportTest, GetAfterPostSendsNoSoapHeaders) {
  LoopbackServer server;
  server.Respond(testsupport::Reply(200, "OK", "text/xml", "<definitions/>"));
  soap::CurlTransport transport;
  transport.Post(server.url(), "urn:a", "<r/>");
  const soap::HttpResponse got = transport.Get(server.url("/svc?wsdl"));

  EXPECT_EQ(got.body, "<definitions/>");
  const testsupport::RecordedRequest request = server.last_request();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.target, "/svc?wsdl");
  EXPECT_EQ(request.body, "");
  EXPECT_EQ(request.Header("SOAPAction"), "");
  EXPECT_EQ(request.Header("Content-Type"), "");
}

}  // namespace
