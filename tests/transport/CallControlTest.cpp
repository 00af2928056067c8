// Watching and cancelling calls through soap::CallControl: the figures a
// progress bar shows, and a "Cancel" that ends the call, whichever thread
// receives it, without spoiling the calls after it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "mantisconnect/binding/mantisconnect.h"
#include "soap/CallControl.h"
#include "soap/Errors.h"
#include "soap/transport/CurlTransport.h"
#include "soap/transport/HttpInvoker.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::CannedResponse;
using testsupport::LoopbackServer;

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::string VersionResponse(std::size_t at_least) {
  std::string text;
  while (text.size() < at_least) text += "1.2.3 ";
  return testsupport::ReturnResponse("mc_version",
                                     "<return xsi:type=\"xsd:string\">" + text + "</return>");
}

// Waits, with a generous bound, until the call has received some of its body.
bool WaitForBody(const soap::CallControl& control) {
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (control.progress().received == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(CallControlTest, ReportsTheBytesOfEachDirection) {
  LoopbackServer server;
  const std::string answer(3 * kMiB + 11, 'r');
  server.Respond(testsupport::Reply(200, "OK", "text/xml", answer));
  const std::string request(300 * 1024 + 5, 's');

  std::mutex mutex;
  std::vector<soap::TransferProgress> seen;
  soap::CallControl control([&](const soap::TransferProgress& p) {
    {
      std::lock_guard lock(mutex);
      seen.push_back(p);
    }
    throw std::runtime_error("a listener that fails must not end the call");
  });
  auto transport = soap::MakeCurlTransport();
  soap::HttpResponse got;
  {
    soap::CallControlScope scope(control);
    got = transport->Post(server.url(), "urn:a", request);
  }
  EXPECT_EQ(got.body.size(), answer.size());
  const soap::TransferProgress last = control.progress();
  EXPECT_EQ(last.sent, request.size());
  EXPECT_EQ(last.send_total, request.size());
  EXPECT_EQ(last.received, answer.size());
  EXPECT_EQ(last.receive_total, answer.size());

  std::lock_guard lock(mutex);
  ASSERT_FALSE(seen.empty());
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].sent, seen[i - 1].sent) << i;
    EXPECT_GE(seen[i].received, seen[i - 1].received) << i;
  }

  // A call outside the scope reports nothing.
  control.Reset();
  (void)transport->Post(server.url(), "urn:a", "<r/>");
  EXPECT_EQ(control.progress().received, 0u);
}

TEST(CallControlTest, CancelEndsTheCallAndNotTheOnesAfter) {
  enum class When { kBeforeTheCall, kWhileTheBodyIsHeld, kWhileReadEarly };
  struct Case {
    const char* name;
    When when;
  };
  const Case cases[] = {
      {"before_the_call", When::kBeforeTheCall},
      {"while_the_body_is_held", When::kWhileTheBodyIsHeld},
      // A large answer is read on the caller's thread while another thread
      // receives it: the cancel reaches that thread.
      {"while_read_early", When::kWhileReadEarly},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    if (row.when == When::kWhileReadEarly && std::thread::hardware_concurrency() < 2) continue;
    LoopbackServer server;
    const auto gate = std::make_shared<testsupport::Gate>();
    CannedResponse held = testsupport::Reply(200, "OK", "text/xml", VersionResponse(4 * kMiB));
    held.piece_bytes = 256 * 1024;
    held.gate = gate;
    const CannedResponse small = testsupport::Reply(200, "OK", "text/xml", VersionResponse(10));
    std::atomic<int> calls{0};
    server.Respond([&](const testsupport::RecordedRequest&) { return ++calls == 1 ? held : small; });

    soap::HttpInvoker invoker(soap::MakeCurlTransport());
    const auto port = NS_mantisconnect::GetServicePort(false, server.url(), &invoker);
    soap::CallControl control;
    if (row.when == When::kBeforeTheCall) control.Cancel();
    auto call = std::async(std::launch::async, [&] {
      soap::CallControlScope scope(control);
      return port->mc_version();
    });
    if (row.when != When::kBeforeTheCall) {
      ASSERT_TRUE(WaitForBody(control));
      control.Cancel();
    }
    EXPECT_THROW(call.get(), soap::CallCancelled);
    gate->Open();
    if (row.when == When::kBeforeTheCall) {
      EXPECT_TRUE(server.requests().empty()) << "a cancelled call sent nothing";
      calls = 1;  // the next call gets the small answer
    }

    // The next call, under a control made new, gets its own answer on a
    // connection of its own.
    control.Reset();
    soap::CallControlScope scope(control);
    EXPECT_EQ(port->mc_version(), "1.2.3 1.2.3 ");
    EXPECT_EQ(server.connections_accepted(), row.when == When::kBeforeTheCall ? 1 : 2);
  }
}

}  // namespace
