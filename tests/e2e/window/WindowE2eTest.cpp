// The window as the user meets it, against the running service: what
// start-up shows, what "Update" changes on the service and says about it,
// and what the look-up of the issue in the id box shows.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include "common/ElidedLabel.h"
#include "form/Unit1.h"
#include "common/CallQueue.h"
#include "support/E2eFixture.h"

namespace e2e {
namespace {

using NS_mantisconnect::IssueData;
using NS_mantisconnect::MantisConnectPortType;
using trackdesk::TForm1;

// Records the text of every message box shown and dismisses it with OK, so
// code that shows one returns.
class MessageBoxSpy : public QObject {
 public:
  // Installed on the application, so it sees events of every object, message boxes created later
  // included.
  MessageBoxSpy() { qApp->installEventFilter(this); }
  ~MessageBoxSpy() override { qApp->removeEventFilter(this); }
  std::vector<std::string> texts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    // Only the Show event of a QMessageBox is recorded; returning false passes every event on
    // unchanged.
    if (!box || event->type() != QEvent::Show) return false;
    texts.push_back(box->text().toStdString());
    QPointer<QMessageBox> guard(box);
    // Closing waits for the next event-loop turn, so the box is shown and its modal loop running
    // before done ends it; the QPointer covers a box destroyed in between, and the box as context
    // drops the timer with it.
    QTimer::singleShot(0, box, [guard] {
      if (guard) guard->done(QMessageBox::Ok);
    });
    return false;
  }
};

std::string RefText(const NS_mantisconnect::ObjectRef* ref) {
  // Formats a reference as id and name, e.g. "80 resolved", or "(null)", so a missing reference
  // still compares as text.
  return ref ? std::to_string(ref->id()) + " " + ref->name() : "(null)";
}

class WindowE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body.
    E2E_REQUIRE_SERVICE();
    // The window's own configuration: the endpoint from the environment,
    // the built-in account for the lookups.
    ::setenv("TRACKDESK_ENDPOINT", ServiceEnvironment::service()->endpoint().c_str(), 1);
    ::unsetenv("TRACKDESK_LOOKUP_USER");
    ::unsetenv("TRACKDESK_LOOKUP_PASSWORD");
    // A port of the tests' own, used to read and change issues apart from the window.
    port_ = NS_mantisconnect::GetServicePort(false, ServiceEnvironment::service()->endpoint());
    ASSERT_NE(port_, nullptr);
  }
  void TearDown() override {
    // Waits up to 60 seconds for calls still queued by the window, so none runs into the next
    // test.
    EXPECT_TRUE(QTest::qWaitFor([] { return trackdesk::CallQueue::Unfinished() == 0; }, 60000));
  }

  // Waits until the window's calls have ended.
  static void Settle(const TForm1& form) {
    // Fails the test if the window stays busy for 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.busy(); }, 60000)) << "call did not end";
  }
  static void Click(TForm1& form) {
    form.Button1->click();
    Settle(form);
  }
  // Asks for the issue in the id box, as Return in the box does.
  static void LookUp(TForm1& form, const char* id) {
    form.Edit2->setText(QString::fromUtf8(id));
    // A key press rather than a direct call, so the look-up takes the same path as the user's
    // Return.
    QTest::keyClick(form.Edit2, Qt::Key_Return);
    Settle(form);
  }

  std::unique_ptr<IssueData> Issue(std::int64_t id) {
    // Reads the issue as the developer account and takes ownership of the returned record.
    return Adopt(port_->mc_issue_get(kDeveloper.user, kDeveloper.password, id));
  }

  static void Select(QComboBox* combo, const char* text) {
    const int index = combo->findText(QString::fromUtf8(text));
    // A missing entry fails the test fatally instead of selecting index -1.
    ASSERT_GE(index, 0) << "no entry \"" << text << "\"";
    combo->setCurrentIndex(index);
  }

  std::shared_ptr<MantisConnectPortType> port_;
  // A fixture member, so boxes are recorded and dismissed from before any window exists.
  MessageBoxSpy boxes_;
};

TEST_F(WindowE2eTest, StartupShowsTheServicesVersionAndLists) {
  const TForm1 form;
  EXPECT_EQ(form.Edit1->text().toStdString(), port_->mc_version());

  const auto statuses = Adopt(port_->mc_enum_status(kAdmin.user, kAdmin.password));
  const auto resolutions = Adopt(port_->mc_enum_resolutions(kAdmin.user, kAdmin.password));
  ASSERT_GT(statuses.size(), 0u);
  ASSERT_GT(resolutions.size(), 0u);
  // Expected memo: statuses, a blank line, then resolutions, one "id: name" per line; both lists
  // are non-empty, so pop_back removes the last newline.
  std::string memo;
  for (const auto* s : statuses) memo += std::to_string(s->id()) + ": " + s->name() + "\n";
  memo += "\n";
  for (const auto* r : resolutions) memo += std::to_string(r->id()) + ": " + r->name() + "\n";
  memo.pop_back();
  EXPECT_EQ(form.Memo1->toPlainText().toStdString(), memo);

  const struct {
    const char* name;
    const QComboBox* combo;
    const OwnedArray<NS_mantisconnect::ObjectRef>& list;
  } combos[] = {{"status", form.ComboBox1, statuses}, {"resolution", form.ComboBox2, resolutions}};
  for (const auto& c : combos) {
    SCOPED_TRACE(c.name);
    // Each combo lists the entries in the service's order, with the id kept as item data.
    ASSERT_EQ(static_cast<std::size_t>(c.combo->count()), c.list.size());
    for (int i = 0; i < c.combo->count(); ++i) {
      EXPECT_EQ(c.combo->itemText(i).toStdString(), c.list[i]->name());
      EXPECT_EQ(static_cast<std::int64_t>(c.combo->itemData(i).value<quint64>()), c.list[i]->id());
    }
    EXPECT_EQ(c.combo->currentIndex(), -1) << "nothing is selected at start-up";
  }
  EXPECT_TRUE(boxes_.texts.empty());
}

TEST_F(WindowE2eTest, UpdateChangesOnlyStatusAndResolution) {
  TForm1 form;
  const struct {
    const char* name;
    const char* status;
    const char* resolution;
    const char* expected_status;
    const char* expected_resolution;
  } rows[] = {
      {"resolve", "resolved", "fixed", "80 resolved", "20 fixed"},
      {"reopen", "feedback", "reopened", "20 feedback", "30 reopened"},
      {"same_again", "feedback", "reopened", "20 feedback", "30 reopened"},
  };
  // Rows run in order on the same issue; the third repeats the second to check an update to the
  // values already held.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Read before each row, so each diff covers only that row's click.
    const auto before = Issue(12938);
    ASSERT_NE(before, nullptr);
    Select(form.ComboBox1, row.status);
    Select(form.ComboBox2, row.resolution);
    Click(form);
    EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();

    const auto after = Issue(12938);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(RefText(after->status()), row.expected_status);
    EXPECT_EQ(RefText(after->resolution()), row.expected_resolution);
    // What the window says is what the service now holds.
    EXPECT_EQ(form.StatusLine->fullText().toStdString(),
              "Issue 12938 updated: status " + after->status()->name() + ", resolution " +
                  after->resolution()->name() + ".");
    EXPECT_EQ(form.IssueLine->fullText().toStdString(),
              "12938 - " + after->summary() + " - " + after->status()->name() + " / " +
                  after->resolution()->name());
    // Every member besides the two chosen and the update time must stay as it was, presence flags
    // included.
    const auto diff = DiffRecords(before.get(), after.get(), {"status", "resolution", "last_updated"});
    EXPECT_TRUE(diff.empty()) << "also changed:\n" << JoinLines(diff);
  }
}

// Another user renames the issue after the window showed it: "Update"
// sends nothing and the rename stays; the second click, from the issue as
// it now is, applies the choices and keeps the rename.
TEST_F(WindowE2eTest, UpdateNeverUndoesAnotherUsersChange) {
  TForm1 form;
  form.show();
  // Showing the window starts a look-up of issue 12938; waiting for it gives the window the issue
  // as it was shown.
  Settle(form);  // the look-up on show: the window shows issue 12938
  Select(form.ComboBox1, "resolved");
  Select(form.ComboBox2, "fixed");
  NS_mantisconnect::IssueData rename;
  rename.set_summary("Renamed by the administrator");
  // Changes the issue behind the window's back, as another user would.
  ASSERT_TRUE(port_->mc_issue_update(kAdmin.user, kAdmin.password, 12938, &rename));

  // The first click finds the issue changed since it was shown and sends nothing; the window then
  // shows the renamed issue.
  Click(form);
  auto now = Issue(12938);
  EXPECT_EQ(now->summary(), "Renamed by the administrator");
  EXPECT_EQ(now->status()->name(), "assigned") << "sent over the rename";
  EXPECT_TRUE(form.StatusLine->fullText().startsWith("Not updated: issue 12938 changed since it was shown (summary"))
      << form.StatusLine->fullText().toStdString();
  EXPECT_EQ(form.IssueLine->fullText().toStdString(),
            "12938 - Renamed by the administrator - assigned / open");

  // The second click works from the issue as the first click showed it, so the update goes through
  // and the rename remains.
  Click(form);
  now = Issue(12938);
  EXPECT_EQ(now->summary(), "Renamed by the administrator");
  EXPECT_EQ(RefText(now->status()), "80 resolved");
  EXPECT_EQ(RefText(now->resolution()), "20 fixed");
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  form.close();
}

TEST_F(WindowE2eTest, RefusedUpdateShowsTheServicesTextAndChangesNothing) {
  TForm1 form;
  const struct {
    const char* name;
    const char* issue_id;
    const char* user;
    const char* password;
    const char* message;
    const char* status_line;
  } rows[] = {
      {"wrong_password", "12938", "username", "not-the-password", "Access denied.",
       "Issue 12938 not updated."},
      {"unknown_issue", "999", "username", "kelpmint", "Issue '999' does not exist.",
       "Issue 999 not updated."},
      {"may_read_but_not_update", "12938", "pellow", "sandrift", "Access denied.",
       "Issue 12938 not updated."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto before = Issue(12938);
    ASSERT_NE(before, nullptr);
    form.Edit2->setText(QString::fromUtf8(row.issue_id));
    // Edit3 and Edit4 hold the credentials the update is sent with; each row makes the service
    // refuse for a different reason.
    form.Edit3->setText(QString::fromUtf8(row.user));
    form.Edit4->setText(QString::fromUtf8(row.password));
    Select(form.ComboBox1, "closed");  // chosen for the issue in the box
    Select(form.ComboBox2, "won't fix");
    // Cleared for each row, so each row sees only its own boxes.
    boxes_.texts.clear();
    Click(form);
    // One report: the message box gives the reason, the line only the outcome.
    EXPECT_EQ(boxes_.texts, std::vector<std::string>{row.message});
    EXPECT_EQ(form.StatusLine->fullText().toStdString(), row.status_line);
    const auto after = Issue(12938);
    // Each refusal leaves the issue exactly as before, presence flags included.
    EXPECT_EQ(DiffRecords(before.get(), after.get()), std::vector<std::string>{});
  }
}

TEST_F(WindowE2eTest, LookUpShowsTheIssueAndLeavesTheChoices) {
  TForm1 form;
  const auto issue = Issue(12938);
  ASSERT_NE(issue, nullptr);
  ASSERT_NE(issue->status(), nullptr);
  ASSERT_NE(issue->resolution(), nullptr);
  const struct {
    const char* name;
    const char* id;
    const char* password;
    const char* status;  // chosen before the look-up; nullptr: nothing chosen
    std::string line;
  } rows[] = {
      {"known issue", "12938", "kelpmint", "closed",
       "12938 - " + issue->summary() + " - " + issue->status()->name() + " / " +
           issue->resolution()->name()},
      {"known issue, nothing chosen", "12938", "kelpmint", nullptr,
       "12938 - " + issue->summary() + " - " + issue->status()->name() + " / " +
           issue->resolution()->name()},
      {"unknown issue", "999", "kelpmint", "closed", "Issue '999' does not exist."},
      {"credentials from the window", "12938", "not-the-password", "closed", "Access denied."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    form.Edit2->setText(QString::fromUtf8(row.id));
    // Clears the choice first, so the nullptr row checks that the look-up keeps an empty
    // selection.
    form.ComboBox1->setCurrentIndex(-1);
    if (row.status) Select(form.ComboBox1, row.status);
    const int chosen = form.ComboBox1->currentIndex();
    // The look-up uses the window's own password, so a wrong one shows the refusal text in the
    // issue line.
    form.Edit4->setText(QString::fromUtf8(row.password));
    LookUp(form, row.id);
    EXPECT_EQ(form.IssueLine->fullText().toStdString(), row.line);
    EXPECT_EQ(form.ComboBox1->currentIndex(), chosen) << "the look-up changed the status";
    EXPECT_EQ(form.ComboBox2->currentIndex(), -1) << "the look-up chose a resolution";
    // Failed look-ups report in the issue line, not in a message box.
    EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  }
}

TEST_F(WindowE2eTest, MissingChoiceIsNamedAndNothingIsSent) {
  std::atomic<int> ports{0};
  // The factory counts every port the window makes; a click that makes none cannot have sent a
  // request.
  TForm1 form(nullptr, [&ports] {
    ++ports;
    return NS_mantisconnect::GetServicePort(false, ServiceEnvironment::service()->endpoint());
  });
  // Constructing the window made a port for its start-up calls, so the count starts over here.
  ports = 0;  // the start-up's port
  const auto before = Issue(12938);
  Select(form.ComboBox1, "resolved");
  Click(form);
  // Only a status was chosen, so the window names the missing resolution.
  EXPECT_EQ(form.StatusLine->fullText(), "Not updated: choose a resolution.");
  // Clears the status so the second click lacks only that.
  form.ComboBox1->setCurrentIndex(-1);
  Select(form.ComboBox2, "fixed");
  Click(form);
  EXPECT_EQ(form.StatusLine->fullText(), "Not updated: choose a status.");
  EXPECT_EQ(ports, 0) << "a port was made, so a request may have been sent";
  EXPECT_TRUE(boxes_.texts.empty());
  // The issue is unchanged after both clicks, presence flags included.
  EXPECT_EQ(DiffRecords(before.get(), Issue(12938).get()), std::vector<std::string>{});
}

}  // namespace
}  // namespace e2e
