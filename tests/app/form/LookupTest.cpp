// Looking up the issue named in the id box: what the issue line says, when
// the look-up happens, that it waits for a running update, and that it
// never touches the user's choices.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "WindowFixture.h"

namespace windowtest {
namespace {

class IssueLookupTest : public WindowFixture {
 protected:
  // Collects the issue ids of `mc_issue_get` calls, in call order, ignoring every other operation.
  // This lets the tests list look-ups only, even around updates.
  std::vector<std::int64_t> Asked() const {
    std::vector<std::int64_t> ids;
    for (const auto& call : service.calls) {
      if (call.op == "mc_issue_get") ids.push_back(call.issue_id);
    }
    return ids;
  }
  // Return in the id box starts a look-up for whatever the box holds.
  void PressReturn() { QTest::keyClick(form().Edit2, Qt::Key_Return); }

  // Records message boxes so the tests can require that a look-up never shows one.
  ScreenSpy spy;
};

TEST_F(IssueLookupTest, IssueLineShowsTheIssueOrWhyNot) {
  struct Row {
    const char* name;
    const char* typed;
    // `make_issue` builds the issue the fake returns for an id, and may return null. `failure`,
    // when set, is thrown by `mc_issue_get` instead. `asked` is empty when the typed text is
    // rejected before any call.
    std::function<IssueData*(std::int64_t)> make_issue;
    std::exception_ptr failure;
    std::string line;
    std::vector<std::int64_t> asked;
  };
  const auto unnamed = [](std::int64_t id) {
    auto* issue = new IssueData;
    LiveRecords::Add(issue);
    issue->set_id(id);
    issue->set_status(FakeService::MakeRef(50, std::nullopt));
    return issue;
  };
  const std::vector<Row> rows = {
      {"known", "12938", &FakeService::DefaultIssue, nullptr,
       "12938 - Crash on start - new / open", {12938}},
      {"hexadecimal id", "$1F", &FakeService::DefaultIssue, nullptr,
       "31 - Crash on start - new / open", {31}},
      {"no summary, unnamed status, no resolution", "7", unnamed, nullptr, "7 -  - 50 / none",
       {7}},
      {"unknown", "999", &FakeService::DefaultIssue,
       std::make_exception_ptr(
           soap::SoapFault("SOAP-ENV:Client", "Issue '999' does not exist.", "", "")),
       "Issue '999' does not exist.", {999}},
      {"no issue in the answer", "5", [](std::int64_t) { return nullptr; }, nullptr,
       "Issue 5 was not returned by the service.", {5}},
      {"not a number", "12x", &FakeService::DefaultIssue, nullptr, "Not an issue id: 12x", {}},
      {"zero", "0", &FakeService::DefaultIssue, nullptr, "Not an issue id: 0", {}},
      {"empty", "", &FakeService::DefaultIssue, nullptr, "Enter an issue id.", {}},
  };
  auto& form = Build();
  form.Edit3->setText("alice");
  form.Edit4->setText("s3cret");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    service.calls.clear();
    service.failures.clear();
    if (row.failure) service.failures["mc_issue_get"] = row.failure;
    service.make_issue = row.make_issue;
    form.Edit2->setText(row.typed);
    form.ComboBox1->setCurrentIndex(1);  // a choice the look-up must leave as it is
    PressReturn();
    Settle();
    EXPECT_EQ(IssueLine(), row.line);
    EXPECT_EQ(Asked(), row.asked);
    for (const auto& call : service.calls) {
      EXPECT_EQ(call.username, "alice");
      EXPECT_EQ(call.password, "s3cret");
    }
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(form.ComboBox2->currentIndex(), -1);
    EXPECT_EQ(form.ComboBox1->count(), 2);
    EXPECT_EQ(StatusLine(), "") << "a look-up says nothing about updates";
    EXPECT_TRUE(service.updates.empty());
    // No issue record outlives a row, including the rows where the call failed or returned
    // nothing.
    EXPECT_EQ(LiveRecords::count(), 0u);
  }
  EXPECT_TRUE(spy.boxes.empty()) << "a look-up never shows a message box";
}

TEST_F(IssueLookupTest, AsksOnShowWhenTypingPausesAndAgainOnlyOnReturn) {
  auto& form = Build();
  form.show();
  Settle();
  // Showing the window looks up the id already in the box.
  EXPECT_EQ(Asked(), std::vector<std::int64_t>{12938}) << "the issue in the box on show";

  service.calls.clear();
  form.Edit2->clear();
  QTest::keyClicks(form.Edit2, "12930");
  // Typing five characters must lead to exactly one look-up after the pause. WaitFor stops as soon
  // as a call is recorded or the form reports busy.
  ASSERT_TRUE(WaitFor([&] { return !service.calls.empty() || form.busy(); }));
  Settle();
  EXPECT_EQ(Asked(), std::vector<std::int64_t>{12930}) << "one look-up for the whole typing";
  EXPECT_EQ(IssueLine(), "12930 - Crash on start - new / open");

  // Leaving the box does not ask for the issue on show again; Return does.
  service.calls.clear();
  // Leaving the box alone starts nothing, as `busy()` stays false. Return then asks again even
  // though the id is unchanged.
  emit form.Edit2->editingFinished();
  EXPECT_FALSE(form.busy());
  PressReturn();
  Settle();
  EXPECT_EQ(Asked(), std::vector<std::int64_t>{12930});
  form.close();
}

TEST_F(IssueLookupTest, WaitsForARunningUpdate) {
  Gate gate;
  // Every `mc_issue_update` passes through `gate`, so the update stays in progress until
  // `gate.Open()`. `waiting() == 1` shows it has reached the gate.
  service.on_call = [&](const std::string& op) {
    if (op == "mc_issue_update") gate.Pass();
  };
  auto& form = Build();
  form.ComboBox1->setCurrentIndex(1);
  form.ComboBox2->setCurrentIndex(1);
  form.Button1->click();
  ASSERT_TRUE(WaitFor([&] { return gate.waiting() == 1; }));

  EXPECT_TRUE(form.Button1->isEnabled()) << "disabling it would move the focus";
  const QCursor* cursor = QApplication::overrideCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->shape(), Qt::BusyCursor);
  EXPECT_EQ(StatusLine(), "Updating issue 12938...");
  form.Button1->click();  // ignored while the update runs
  form.Edit2->setText("12930");
  PressReturn();
  EXPECT_TRUE(form.busy());

  gate.Open();
  Settle();
  // The order is the update's own fetch and read-back of 12938, then the look-up that waited for
  // the update to end.
  EXPECT_EQ(Asked(), (std::vector<std::int64_t>{12938, 12938, 12930}))
      << "the update's fetch and read-back, then the waiting look-up";
  EXPECT_EQ(service.updates.size(), 1u);
  EXPECT_EQ(StatusLine(), "Issue 12938 updated: status new, resolution open.");
  EXPECT_EQ(IssueLine(), "12930 - Crash on start - new / open");
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace windowtest
