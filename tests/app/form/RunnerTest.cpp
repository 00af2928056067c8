// Start-up of the application as a whole: one message and no window when
// building the window fails.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QTimer>
#include <gtest/gtest.h>

#include "FakePort.h"
#include "Runner.h"
#include "WindowTestSupport.h"

namespace windowtest {
namespace {

// Default settings name the built-in address. Setting `endpoint` switches the note to the
// environment wording.
TEST(EndpointNoteTest, SaysWhichAddressWasUsedAndWhereItComesFrom) {
  trackdesk::Settings settings;
  EXPECT_EQ(trackdesk::EndpointNote(settings),
            "Service address: " + std::string(NS_mantisconnect::DefaultEndpointURL) +
                " (built in; set TRACKDESK_ENDPOINT to use another).");
  settings.endpoint = "http://tracker.example/soap";
  EXPECT_EQ(trackdesk::EndpointNote(settings),
            "Service address: http://tracker.example/soap (from TRACKDESK_ENDPOINT).");
}

// The account note for the built-in account; it ends every start-up failure box below.
const QString kAccountLine =
    "Lookup account: tarnwick (built in; set TRACKDESK_LOOKUP_USER and TRACKDESK_LOOKUP_PASSWORD "
    "to use another).";

// The user name alone does not decide the wording; `lookup_user_from_environment` selects the
// "from TRACKDESK_LOOKUP_USER" form.
TEST(AccountNoteTest, SaysWhichAccountReadTheListsAndWhereItComesFrom) {
  trackdesk::Settings settings;
  settings.lookup_user = "tarnwick";
  EXPECT_EQ(trackdesk::AccountNote(settings), kAccountLine.toStdString());
  settings.lookup_user = "reader";
  settings.lookup_user_from_environment = true;
  EXPECT_EQ(trackdesk::AccountNote(settings), "Lookup account: reader (from TRACKDESK_LOOKUP_USER).");
}

class RunnerTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_TRUE(WorkersFinished()); }

  LiveRecords live;
  FakeService service;
  ScreenSpy spy;
};

// Each row gets a fresh service and a cleared spy. The box shows the failure text with a full
// stop, a newline and the account line. A thrown value that is not a std::exception leaves only
// the account line.
TEST_F(RunnerTest, StartupFailureShowsOneMessageAndNoWindow) {
  struct Row {
    const char* name;
    std::function<void(FakeService&)> script;
    QString message;
  };
  const std::vector<Row> rows = {
      {"fault on the status list",
       [](FakeService& s) {
         s.failures["mc_enum_status"] =
             std::make_exception_ptr(soap::SoapFault("SOAP-ENV:Client", "Access denied", "", ""));
       },
       "Access denied.\n"},
      {"transport error on the version",
       [](FakeService& s) {
         s.failures["mc_version"] = std::make_exception_ptr(
             soap::TransportError("Couldn't connect to server", "http://localhost/demo/api/soap/mantisconnect.php",
                                  "http://localhost/demo/api/soap/mantisconnect.php/mc_version"));
       },
       "Couldn't connect to server - URL:http://localhost/demo/api/soap/mantisconnect.php - "
       "SOAPAction:http://localhost/demo/api/soap/mantisconnect.php/mc_version.\n"},
      {"not a std::exception",
       [](FakeService& s) { s.failures["mc_enum_resolutions"] = std::make_exception_ptr(3.5); }, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service = FakeService{};
    row.script(service);
    spy.boxes.clear();
    spy.windows.clear();
    EXPECT_NE(trackdesk::RunMainWindow(service.Factory()), 0);
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(spy.boxes[0].text, row.message + kAccountLine);
    // The box offers Retry and Close; the spy's default answer ends start-up with a nonzero code.
    EXPECT_EQ(spy.boxes[0].buttons,
              (std::vector<QMessageBox::StandardButton>{QMessageBox::Retry, QMessageBox::Close}));
    EXPECT_TRUE(spy.windows.empty()) << "a window was shown: " << spy.windows[0].toStdString();
    EXPECT_TRUE(service.AllPortsReleased());
    EXPECT_EQ(LiveRecords::count(), 0u);
  }
}

TEST_F(RunnerTest, ShowsTheBuiltWindowAndReturnsZeroWhenItIsClosed) {
  std::vector<std::string> ops_before_show;
  // Records which calls ran before the window appeared, then closes it from the event loop, so
  // RunMainWindow returns 0.
  spy.on_window_shown = [&](QWidget* window) {
    ops_before_show = service.Ops();
    QTimer::singleShot(0, window, [window] { window->close(); });
  };
  EXPECT_EQ(trackdesk::RunMainWindow(service.Factory()), 0);
  EXPECT_EQ(spy.windows, (std::vector<QString>{"Form1"}));
  EXPECT_EQ(ops_before_show,
            (std::vector<std::string>{"mc_version", "mc_enum_status", "mc_enum_resolutions"}));
  EXPECT_TRUE(spy.boxes.empty());
}

// A start-up that failed may be tried again: the lookup account refused
// first, accepted on the retry.
TEST_F(RunnerTest, RetryAfterAStartupFailureBuildsTheWindow) {
  ScopedEnv user("TRACKDESK_LOOKUP_USER", "reader");
  service.failures["mc_enum_status"] =
      std::make_exception_ptr(soap::SoapFault("SOAP-ENV:Client", "Access denied", "", ""));
  // The failure is cleared on the second `mc_version`, the one after the box, so the retry
  // succeeds.
  service.on_call = [this](const std::string& op) {
    if (op == "mc_version" && !spy.boxes.empty()) service.failures.clear();
  };
  spy.answers = {QMessageBox::Retry};
  spy.on_window_shown = [](QWidget* window) {
    QTimer::singleShot(0, window, [window] { window->close(); });
  };
  EXPECT_EQ(trackdesk::RunMainWindow(service.Factory()), 0);
  ASSERT_EQ(spy.boxes.size(), 1u);
  EXPECT_EQ(spy.boxes[0].text, "Access denied.\nLookup account: reader (from TRACKDESK_LOOKUP_USER).");
  EXPECT_EQ(spy.windows, (std::vector<QString>{"Form1"}));
  std::vector<std::string> ops = service.Ops();
  // The list is cut to five entries because the window's own look-up may be recorded after the
  // second start-up.
  ops.resize(std::min<std::size_t>(ops.size(), 5));  // the window's own look-up may follow
  EXPECT_EQ(ops, (std::vector<std::string>{"mc_version", "mc_enum_status", "mc_version",
                                           "mc_enum_status", "mc_enum_resolutions"}));
}

// A setting that cannot be read is reported like any start-up failure.
TEST_F(RunnerTest, BadSettingIsShownNotACrash) {
  // An unreadable value is reported in the box before any service call is made.
  ScopedEnv stall("TRACKDESK_STALL_TIMEOUT", "soon");
  EXPECT_NE(trackdesk::RunMainWindow(service.Factory()), 0);
  ASSERT_EQ(spy.boxes.size(), 1u);
  EXPECT_TRUE(spy.boxes[0].text.startsWith("Invalid setting TRACKDESK_STALL_TIMEOUT='soon'"))
      << spy.boxes[0].text.toStdString();
  EXPECT_TRUE(service.calls.empty());
  EXPECT_TRUE(spy.windows.empty());
}

}  // namespace
}  // namespace windowtest
