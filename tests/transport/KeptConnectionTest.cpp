// A kept connection on which a server sent more than it was asked for: the
// bytes are no answer to the next request, and every later call on the
// port still gets its own answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/Errors.h"
#include "support/LoopbackServer.h"

namespace {

using testsupport::CannedResponse;
using testsupport::LoopbackServer;

std::string VersionXml(const std::string& text) {
  return testsupport::ReturnResponse("mc_version",
                                     "<return xsi:type=\"xsd:string\">" + text + "</return>");
}

std::string WholeResponse(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

enum class Fault {
  kUnaskedResponse,  // a whole second response behind the answer
  kShortLength,      // a Content-Length shorter than the body
};

struct OutOfStepCase {
  const char* name;
  Fault fault;
  bool later;  // the extra bytes come once the call has ended, not with the answer
};

// The server numbers its answers; the extra bytes, were they taken for an
// answer, would give another call's text or no SOAP at all.
CannedResponse Answer(const OutOfStepCase& row, int n) {
  const std::string own = VersionXml("answer " + std::to_string(n));
  CannedResponse r = testsupport::Reply(200, "OK", "text/xml", own);
  r.unasked_on_release = row.later;
  if (row.fault == Fault::kUnaskedResponse) {
    r.unasked = WholeResponse(VersionXml("unasked after " + std::to_string(n)));
  } else {
    // The envelope is whole within the announced length; the rest of the
    // body follows it.
    r.declared_length = static_cast<std::int64_t>(own.size());
    r.unasked = "<!-- the rest of answer " + std::to_string(n) + " -->\n" +
                WholeResponse(VersionXml("tail of " + std::to_string(n)));
  }
  return r;
}

const OutOfStepCase kOutOfStep[] = {
    {"unasked_response_at_once", Fault::kUnaskedResponse, false},
    {"unasked_response_later", Fault::kUnaskedResponse, true},
    {"short_content_length", Fault::kShortLength, false},
    {"short_content_length_rest_later", Fault::kShortLength, true},
};

TEST(KeptConnectionTest, EveryCallGetsItsOwnAnswer) {
  for (const OutOfStepCase& row : kOutOfStep) {
    SCOPED_TRACE(row.name);
    LoopbackServer server;
    int answered = 0;
    server.Respond([&](const testsupport::RecordedRequest&) { return Answer(row, ++answered); });
    const auto port = NS_mantisconnect::GetServicePort(false, server.url());
    constexpr int kCalls = 5;
    for (int call = 1; call <= kCalls; ++call) {
      SCOPED_TRACE(call);
      try {
        EXPECT_EQ(port->mc_version(), "answer " + std::to_string(call));
      } catch (const soap::Error& e) {
        ADD_FAILURE() << e.what();
      }
      // The extra bytes have reached this side before the next call.
      if (row.later) server.ReleaseUnasked();
      server.WaitUntilUnaskedArrived(call);
    }
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(kCalls));
  }
}

}  // namespace
