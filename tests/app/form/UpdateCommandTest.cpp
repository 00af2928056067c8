// The "Update" command: which issue id the typed text gives, when the
// command runs at all, what it sends, what the status line says, and how
// failures reach the user.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "WindowFixture.h"

namespace windowtest {
namespace {

class UpdateCommandTest : public WindowFixture {
 protected:
  // The window after start-up with the second status (80) and the second
  // resolution (20) chosen; the call log holds only what the click does.
  trackdesk::TForm1& Ready() {
    auto& form = Build();
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox2->setCurrentIndex(1);
    service.calls.clear();
    service.ports.clear();
    return form;
  }
  // Clicks "Update" and waits until what it started has ended.
  void Click() {
    form().Button1->click();
    Settle();
  }

  ScreenSpy spy;
};

TEST_F(UpdateCommandTest, IssueIdFromTheText) {
  struct Row {
    const char* text;
    std::optional<std::int64_t> sent;  // nullopt: nothing is sent
  };
  const std::vector<Row> rows = {
      {"12938", 12938},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"12938 ", std::nullopt},
      {"12938\t", std::nullopt},
      {"12 938", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"  12938", 12938},
      {"+7", 7},
      {"  +7", 7},
      {"+", std::nullopt},
      {"--5", std::nullopt},
      {"0012938", 12938},
      {"$1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"$00000001", 1},
      {"$000000001", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"0x1G", std::nullopt},
      {"0xFFFFFFFF", std::nullopt},
      {"0x80000000", std::nullopt},
      {"0x7FFFFFFF", 2147483647},
      {"-0x1", std::nullopt},
      {"-$FFFFFFFF", 1},
      {"\xEF\xBC\x91\xEF\xBC\x92", std::nullopt},
  };
  auto& form = Ready();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    service.calls.clear();
    service.updates.clear();
    service.ports.clear();
    form.Edit2->setText(QString::fromUtf8(row.text));
    // Another issue in the box clears the choices; choose again.
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox2->setCurrentIndex(1);
    Click();
    if (row.sent) {
      EXPECT_EQ(service.Ops(),
                (std::vector<std::string>{"mc_issue_get", "mc_issue_update", "mc_issue_get"}));
      for (const auto& call : service.calls) EXPECT_EQ(call.issue_id, *row.sent);
      ASSERT_EQ(service.updates.size(), 1u);
      EXPECT_EQ(service.updates[0].status_id, 80);
      EXPECT_TRUE(service.updates[0].summary.empty()) << "only status and resolution are sent";
    } else {
      EXPECT_TRUE(service.calls.empty());
      EXPECT_TRUE(service.ports.empty()) << "a port was made for nothing";
      EXPECT_EQ(StatusLine(), "Not updated: enter an issue id above 0.");
    }
  }
  EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(UpdateCommandTest, SaysWhatIsMissingAndSendsNothing) {
  struct Row {
    const char* id;
    int status, resolution;
    const char* said;
  };
  const std::vector<Row> rows = {
      {"12938", -1, -1, "Not updated: choose a status and a resolution."},
      {"12938", 0, -1, "Not updated: choose a resolution."},
      {"12938", -1, 0, "Not updated: choose a status."},
      {"0", -1, 0, "Not updated: enter an issue id above 0 and choose a status."},
      {"", -1, -1,
       "Not updated: enter an issue id above 0 and choose a status and a resolution."},
  };
  auto& form = Ready();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.said);
    form.Edit2->setText(row.id);
    form.ComboBox1->setCurrentIndex(row.status);
    form.ComboBox2->setCurrentIndex(row.resolution);
    Click();
    EXPECT_EQ(StatusLine(), row.said);
    EXPECT_TRUE(service.ports.empty());
    EXPECT_TRUE(service.calls.empty());
    EXPECT_TRUE(form.Button1->isEnabled());
  }
  EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(UpdateCommandTest, StatusLineSaysWhatTheServiceReadsBack) {
  auto& form = Ready();
  // The service keeps its own mind: what it answers after the update is
  // what the user is told, not what was chosen.
  int gets = 0;
  service.make_issue = [&gets](std::int64_t id) {
    IssueData* issue = FakeService::DefaultIssue(id);
    if (++gets == 2) {
      issue->set_summary("Crash on start, read back");
      issue->status()->set_name("acknowledged");
    }
    return issue;
  };
  Click();
  EXPECT_EQ(service.Ops(),
            (std::vector<std::string>{"mc_issue_get", "mc_issue_update", "mc_issue_get"}));
  EXPECT_EQ(service.ports.size(), 1u) << "one port for the whole update";
  EXPECT_EQ(StatusLine(), "Issue 12938 updated: status acknowledged, resolution open.");
  EXPECT_EQ(IssueLine(), "12938 - Crash on start, read back - acknowledged / open");
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(form.ComboBox2->currentIndex(), 1);

  // When the read-back fails, the update has still happened; no message box.
  // (A new window: this one shows the issue as read back, which the
  // service below no longer answers, so its update would be held back.)
  Ready();
  service.calls.clear();
  service.updates.clear();
  gets = 0;
  service.make_issue = [&gets](std::int64_t id) -> IssueData* {
    if (++gets == 2) throw soap::TransportError("Connection reset", "http://x/", "http://x/get");
    return FakeService::DefaultIssue(id);
  };
  Click();
  EXPECT_EQ(service.updates.size(), 1u);
  EXPECT_EQ(StatusLine(),
            "Issue 12938 updated; reading it back failed: Connection reset - URL:http://x/ - "
            "SOAPAction:http://x/get.");
  EXPECT_TRUE(spy.boxes.empty());
  EXPECT_EQ(LiveRecords::count(), 0u);
}

TEST_F(UpdateCommandTest, SendsTheChosenIdsWithTheTypedAccount) {
  struct Row {
    const char* name;
    int status_index, resolution_index;
    std::int64_t status_id, resolution_id;
  };
  service.statuses = {{10, "new"}, {-5, "odd"}, {4294967296, "wide"}};
  service.resolutions = {{20, "fixed"}, {INT64_MIN, "min"}, {INT64_MAX, "max"}};
  const std::vector<Row> rows = {
      {"plain", 0, 0, 10, 20},
      {"negative id", 1, 1, -5, INT64_MIN},
      {"beyond 32 bits", 2, 2, 4294967296, INT64_MAX},
  };
  auto& form = Build();
  form.Edit3->setText("alice");
  form.Edit4->setText(QString::fromUtf8("s3cr\xC3\xA9t"));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service.calls.clear();
    service.updates.clear();
    form.ComboBox1->setCurrentIndex(row.status_index);
    form.ComboBox2->setCurrentIndex(row.resolution_index);
    Click();
    ASSERT_EQ(service.calls.size(), 3u);
    for (const auto& call : service.calls) {
      EXPECT_EQ(call.username, "alice");
      EXPECT_EQ(call.password, "s3cr\xC3\xA9t");
      EXPECT_EQ(call.issue_id, 12938);
    }
    ASSERT_EQ(service.updates.size(), 1u);
    const SentIssue& sent = service.updates[0];
    EXPECT_EQ(sent.status_id, row.status_id);
    EXPECT_TRUE(sent.status_id_stored);
    EXPECT_EQ(sent.resolution_id, row.resolution_id);
    EXPECT_TRUE(sent.resolution_id_stored);
    // The names stay as the service sent them.
    EXPECT_EQ(sent.status_name, "new");
    EXPECT_EQ(sent.resolution_name, "open");
    EXPECT_EQ(LiveRecords::count(), 0u) << "the fetched issue was not destroyed";
    EXPECT_TRUE(service.AllPortsReleased());
  }
  EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(UpdateCommandTest, RepeatsTheSameUpdateAndLeavesTheWindowAlone) {
  auto& form = Ready();
  service.update_result = false;  // not examined: no message either way
  Click();
  Click();
  ASSERT_EQ(service.updates.size(), 2u);
  EXPECT_EQ(service.updates[0].status_id, service.updates[1].status_id);
  EXPECT_EQ(service.updates[0].resolution_id, service.updates[1].resolution_id);
  EXPECT_EQ(service.ports.size(), 2u) << "one port per click";
  EXPECT_TRUE(service.AllPortsReleased());
  EXPECT_EQ(form.Edit2->text(), "12938");
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(form.ComboBox2->currentIndex(), 1);
  EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(UpdateCommandTest, IssueWithoutStatusOrResolutionGetsThem) {
  struct Row {
    const char* name;
    bool with_status, with_resolution;
  };
  const std::vector<Row> rows = {
      {"no status", false, true}, {"no resolution", true, false}, {"neither", false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new window each time: one that shows the last row's issue would see
    // this row's as changed since, and send nothing.
    Ready();
    service.updates.clear();
    service.make_issue = [row](std::int64_t id) {
      auto* issue = new IssueData;
      LiveRecords::Add(issue);
      issue->set_id(id);
      issue->set_summary("Crash on start");
      if (row.with_status) issue->set_status(FakeService::MakeRef(10, "new"));
      if (row.with_resolution) issue->set_resolution(FakeService::MakeRef(10, "open"));
      return issue;
    };
    Click();
    ASSERT_EQ(service.updates.size(), 1u);
    const SentIssue& sent = service.updates[0];
    EXPECT_TRUE(sent.has_status);
    EXPECT_EQ(sent.status_id, 80);
    EXPECT_TRUE(sent.status_id_stored);
    EXPECT_EQ(sent.status_name_stored, row.with_status);
    EXPECT_TRUE(sent.has_resolution);
    EXPECT_EQ(sent.resolution_id, 20);
    EXPECT_EQ(sent.resolution_name_stored, row.with_resolution);
    EXPECT_EQ(LiveRecords::count(), 0u);
  }
  EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(UpdateCommandTest, FailuresAreShownAndTheWindowStays) {
  struct Row {
    const char* name;
    const char* failing_op;  // nullptr: the service answers without an issue
    std::exception_ptr error;
    QString message;
    std::vector<std::string> ops;
  };
  const std::vector<Row> rows = {
      {"fault from mc_issue_get", "mc_issue_get",
       std::make_exception_ptr(soap::SoapFault("SOAP-ENV:Client", "Issue #12938 not found", "", "")),
       "Issue #12938 not found.", {"mc_issue_get"}},
      {"transport error on update", "mc_issue_update",
       std::make_exception_ptr(soap::TransportError("Connection refused", "http://127.0.0.1:1/x",
                                                    "http://localhost/demo#mc_issue_update")),
       "Connection refused - URL:http://127.0.0.1:1/x - SOAPAction:http://localhost/demo#mc_issue_update.",
       {"mc_issue_get", "mc_issue_update"}},
      {"message ending in a period", "mc_issue_update",
       std::make_exception_ptr(std::runtime_error("Access denied.")), "Access denied.",
       {"mc_issue_get", "mc_issue_update"}},
      {"not a std::exception", "mc_issue_get", std::make_exception_ptr(42), "", {"mc_issue_get"}},
      {"no issue returned", nullptr, nullptr, "Issue 12938 was not returned by the service.",
       {"mc_issue_get"}},
  };
  auto& form = Ready();
  form.show();
  Settle();  // the look-up of the issue on show
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service.calls.clear();
    service.failures.clear();
    service.make_issue = &FakeService::DefaultIssue;
    spy.boxes.clear();
    if (row.failing_op) {
      service.failures[row.failing_op] = row.error;
    } else {
      service.make_issue = [](std::int64_t) { return nullptr; };
    }
    Click();
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(spy.boxes[0].text, row.message);
    EXPECT_EQ(StatusLine(), "Issue 12938 not updated.") << "the box alone gives the reason";
    EXPECT_EQ(service.Ops(), row.ops);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Button1->isEnabled());
    EXPECT_TRUE(service.AllPortsReleased());
    EXPECT_EQ(LiveRecords::count(), 0u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  // The window still works afterwards.
  service.failures.clear();
  service.make_issue = &FakeService::DefaultIssue;
  service.calls.clear();
  Click();
  EXPECT_EQ(service.Ops(),
            (std::vector<std::string>{"mc_issue_get", "mc_issue_update", "mc_issue_get"}));
  form.close();
}

// Someone else changed the issue after the window showed it: nothing is
// sent, the window says what changed and shows the issue as it now is, and
// the choices stay, so the next click applies them to what the user saw.
TEST_F(UpdateCommandTest, IssueChangedSinceShownIsNotOverwritten) {
  auto& form = Ready();
  form.show();
  Settle();  // the look-up on show: the window now shows the issue
  service.calls.clear();
  service.make_issue = [](std::int64_t id) {
    IssueData* issue = FakeService::DefaultIssue(id);
    issue->set_summary("Renamed by someone else");
    return issue;
  };
  Click();
  EXPECT_EQ(service.Ops(), std::vector<std::string>{"mc_issue_get"});
  EXPECT_TRUE(service.updates.empty());
  EXPECT_EQ(StatusLine(),
            "Not updated: issue 12938 changed since it was shown (summary). Check it and press "
            "Update again.");
  EXPECT_EQ(IssueLine(), "12938 - Renamed by someone else - new / open");
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(form.ComboBox2->currentIndex(), 1);
  EXPECT_TRUE(spy.boxes.empty());

  service.calls.clear();
  Click();
  EXPECT_EQ(service.Ops(),
            (std::vector<std::string>{"mc_issue_get", "mc_issue_update", "mc_issue_get"}));
  ASSERT_EQ(service.updates.size(), 1u);
  EXPECT_EQ(service.updates[0].status_id, 80);
  EXPECT_EQ(StatusLine(), "Issue 12938 updated: status new, resolution open.");
  form.close();
}

// The choices belong to the issue they were made for.
TEST_F(UpdateCommandTest, AnotherIssueInTheBoxClearsTheChoices) {
  struct Row {
    const char* typed;
    bool kept;
  };
  const std::vector<Row> rows = {
      {"12938", true}, {"  +12938", true}, {"0x328A", true},  // the same issue
      {"12934", false}, {"1293", false},   {"", false},
  };
  auto& form = Ready();
  Click();  // picked and updated
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    form.Edit2->setText("12938");
    form.ComboBox1->setCurrentIndex(1);
    form.ComboBox2->setCurrentIndex(0);
    form.Edit2->setText(row.typed);
    EXPECT_EQ(form.ComboBox1->currentIndex(), row.kept ? 1 : -1);
    EXPECT_EQ(form.ComboBox2->currentIndex(), row.kept ? 0 : -1);
  }
  service.calls.clear();
  Click();
  EXPECT_TRUE(service.calls.empty()) << "old choices applied to another issue";
  EXPECT_EQ(StatusLine(), "Not updated: enter an issue id above 0 and choose a status and a resolution.");
}

// "Update" while a look-up runs: the look-up is abandoned (its late answer
// does not overwrite the update's), and clicking leaves the focus on the
// button and the id box's text unselected.
TEST_F(UpdateCommandTest, UpdateDuringALookUpAbandonsItAndKeepsTheFocus) {
  Gate gate;
  bool hold_next_get = false;
  int made = 0;
  service.on_call = [&](const std::string& op) {
    if (op == "mc_issue_get" && hold_next_get) {
      hold_next_get = false;
      gate.Pass();
    }
  };
  service.make_issue = [&made](std::int64_t id) {
    IssueData* issue = FakeService::DefaultIssue(id);
    issue->set_summary("answer " + std::to_string(++made));
    return issue;
  };
  auto& form = Build();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Settle();

  hold_next_get = true;
  form.Edit2->setFocus(Qt::OtherFocusReason);
  form.Edit2->selectAll();
  QTest::keyClicks(form.Edit2, "12930");
  QTest::keyClick(form.Edit2, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([&] { return gate.waiting() == 1; })) << "the look-up did not start";
  form.ComboBox1->setCurrentIndex(1);
  form.ComboBox2->setCurrentIndex(1);
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  // The look-up is still held when the update has ended.
  ASSERT_TRUE(WaitFor([&] { return StatusLine() != "Updating issue 12930..."; }));
  EXPECT_EQ(gate.waiting(), 1);
  gate.Open();
  Settle();
  EXPECT_EQ(StatusLine(), "Issue 12930 updated: status new, resolution open.");
  ASSERT_EQ(service.updates.size(), 1u);
  EXPECT_EQ(service.updates[0].issue_id, 12930);
  EXPECT_EQ(IssueLine(), "12930 - answer 3 - new / open") << "the abandoned look-up's answer shown";
  EXPECT_EQ(QApplication::focusWidget(), form.Button1);
  EXPECT_FALSE(form.Edit2->hasSelectedText());
  EXPECT_EQ(form.Edit2->text(), "12930");
  form.close();
}

}  // namespace
}  // namespace windowtest
