// A download the user cancels ends while its bytes are still coming, and
// leaves no file, whole or partial, under the chosen name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "desk/DeskActions.h"
#include "soap/CallControl.h"
#include "soap/Errors.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

TEST(TransferTest, CancelledDownloadEndsAtOnceAndLeavesNoFile) {
  testsupport::LoopbackServer server;
  // A large answer whose bytes after the first piece wait for the gate,
  // which opens only when the test ends: only the cancel can end the call.
  std::string base64;
  while (base64.size() < 4u << 20) base64 += "QUJD";
  auto held = testsupport::Reply(200, "OK", "text/xml",
                                 testsupport::ReturnResponse("mc_issue_attachment_get",
                                                             "<return xsi:type=\"xsd:base64Binary\">" + base64 +
                                                                 "</return>"));
  held.piece_bytes = 64 * 1024;
  held.gate = std::make_shared<testsupport::Gate>();
  server.Respond(held);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("trackdesk-transfer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string target = (dir / "report.bin").string();
  const auto port = NS_mantisconnect::GetServicePort(false, server.url());
  soap::CallControl control;
  auto download = std::async(std::launch::async, [&] {
    return trackdesk::desk::DownloadAttachment(*port, {"username", "password"}, 1, target, control);
  });
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  while (control.progress().received == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_GT(control.progress().received, 0u);
  EXPECT_GT(control.progress().receive_total, control.progress().received);
  control.Cancel();
  EXPECT_THROW(download.get(), soap::CallCancelled);
  held.gate->Open();
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "nothing under the name, nothing beside it";
  std::filesystem::remove_all(dir);
}

}  // namespace
