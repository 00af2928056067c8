// The desk as a user meets it, against the running service: signing in,
// the list and its filter, the details of issue 12938, each action read
// back through the library, a stale answer that must not show, and a
// failed action that keeps what was typed.
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/CallQueue.h"
#include "common/Session.h"
#include "desk/ActionsPanel.h"
#include "desk/AttachmentsPanel.h"
#include "desk/DeskActions.h"
#include "desk/DeskStart.h"
#include "desk/DeskWindow.h"
#include "desk/DetailsPanel.h"
#include "desk/HistoryPanel.h"
#include "desk/IssueListPanel.h"
#include "desk/IssueSortFilterModel.h"
#include "desk/IssueTableModel.h"
#include "desk/NewIssueDialog.h"
#include "desk/NotesPanel.h"
#include "desk/ProjectTree.h"
#include "desk/SavedServers.h"
#include "desk/SignInDialog.h"
#include "settings/SecretStore.h"
#include "settings/ServerConfig.h"
#include "mantisconnect/binding/UnimplementedPort.h"
#include "support/Describe.h"
#include "support/E2eFixture.h"

namespace e2e {
namespace {

using e2e::RefText;
using NS_mantisconnect::IssueData;
using NS_mantisconnect::MantisConnectPortType;
using trackdesk::desk::ActionsPanel;
using trackdesk::desk::DeskStart;
using trackdesk::desk::DeskWindow;
using trackdesk::desk::NewIssueDialog;

constexpr std::int64_t kTidewater = 1;
constexpr std::int64_t kSandbox = 5;
constexpr int kWait = 60000;

// The ids of the issues the list shows, in its order.
std::vector<std::int64_t> Shown(DeskWindow& desk) {
  std::vector<std::int64_t> ids;
  auto& proxy = desk.issues()->proxy();
  for (int r = 0; r < proxy.rowCount(); ++r) ids.push_back(proxy.IssueAt(r));
  return ids;
}

// Forwards what the desk asks to a real port; the short form of a chosen
// project's issues and one chosen issue wait until the test lets them go,
// so that their answers come back after newer ones.
class GatedPort : public NS_mantisconnect::UnimplementedPort {
 public:
  explicit GatedPort(std::shared_ptr<MantisConnectPortType> real) : real_(std::move(real)) {}

  void Hold(std::int64_t project, std::int64_t issue) {
    const std::lock_guard lock(mutex_);
    held_project_ = project;
    held_issue_ = issue;
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    held_project_ = held_issue_ = -1;
    changed_.notify_all();
  }
  int waiting() const {
    const std::lock_guard lock(mutex_);
    return waiting_;
  }

  NS_mantisconnect::ProjectDataArray mc_projects_get_user_accessible(const std::string& u, const std::string& p) override {
    return real_->mc_projects_get_user_accessible(u, p);
  }
  NS_mantisconnect::ObjectRefArray mc_enum_status(const std::string& u, const std::string& p) override {
    return real_->mc_enum_status(u, p);
  }
  NS_mantisconnect::ObjectRefArray mc_enum_resolutions(const std::string& u, const std::string& p) override {
    return real_->mc_enum_resolutions(u, p);
  }
  NS_mantisconnect::ObjectRefArray mc_enum_priorities(const std::string& u, const std::string& p) override {
    return real_->mc_enum_priorities(u, p);
  }
  NS_mantisconnect::ObjectRefArray mc_enum_severities(const std::string& u, const std::string& p) override {
    return real_->mc_enum_severities(u, p);
  }
  NS_mantisconnect::AccountDataArray mc_project_get_users(const std::string& u, const std::string& p, std::int64_t project,
                                                          std::int64_t access) override {
    return real_->mc_project_get_users(u, p, project, access);
  }
  soap::TextArray mc_project_get_categories(const std::string& u, const std::string& p, std::int64_t project) override {
    return real_->mc_project_get_categories(u, p, project);
  }
  NS_mantisconnect::ProjectVersionDataArray mc_project_get_versions(const std::string& u, const std::string& p,
                                                                    std::int64_t project) override {
    return real_->mc_project_get_versions(u, p, project);
  }
  NS_mantisconnect::FilterDataArray mc_filter_get(const std::string& u, const std::string& p, std::int64_t project) override {
    return real_->mc_filter_get(u, p, project);
  }
  NS_mantisconnect::IssueHeaderDataArray mc_project_get_issue_headers(const std::string& u, const std::string& p,
                                                                      std::int64_t project, std::int64_t page,
                                                                      std::int64_t per_page) override {
    Wait([&] { return held_project_ == project; });
    return real_->mc_project_get_issue_headers(u, p, project, page, per_page);
  }
  IssueData* mc_issue_get(const std::string& u, const std::string& p, std::int64_t issue) override {
    Wait([&] { return held_issue_ == issue; });
    return real_->mc_issue_get(u, p, issue);
  }
  std::int64_t mc_issue_note_add(const std::string& u, const std::string& p, std::int64_t issue,
                                 const NS_mantisconnect::IssueNoteData* note) override {
    return real_->mc_issue_note_add(u, p, issue, note);
  }
  NS_mantisconnect::Support Supports(std::string_view operation) override { return real_->Supports(operation); }
  NS_mantisconnect::UserData* mc_login(const std::string& u, const std::string& p) override {
    return real_->mc_login(u, p);
  }
  NS_mantisconnect::HistoryDataArray mc_issue_get_history(const std::string& u, const std::string& p,
                                                          std::int64_t issue) override {
    return real_->mc_issue_get_history(u, p, issue);
  }
  NS_mantisconnect::IssueHeaderDataArray mc_filter_search_issue_headers(
      const std::string& u, const std::string& p, const NS_mantisconnect::FilterSearchData* filter,
      std::int64_t page, std::int64_t per_page) override {
    ++searches_;
    return real_->mc_filter_search_issue_headers(u, p, filter, page, per_page);
  }
  int searches() const { return searches_; }

 private:
  template <class Held>
  void Wait(Held held) {
    std::unique_lock lock(mutex_);
    if (!held()) return;
    ++waiting_;
    changed_.wait(lock, [&] { return !held(); });
    --waiting_;
  }

  std::shared_ptr<MantisConnectPortType> real_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::int64_t held_project_ = -1;
  std::int64_t held_issue_ = -1;
  int waiting_ = 0;
  std::atomic<int> searches_{0};
};

// The child of `parent` of type T whose accessible name is `name`, or null.
template <class T>
T* findChild(QWidget* parent, const char* name) {
  for (T* child : parent->findChildren<T*>()) {
    if (child->accessibleName() == name) return child;
  }
  return nullptr;
}

class DeskE2eTest : public E2eTest {
 protected:
  void TearDown() override {
    window_.reset();
    EXPECT_TRUE(QTest::qWaitFor([] { return trackdesk::CallQueue::Unfinished() == 0; }, kWait));
    E2eTest::TearDown();
  }

  trackdesk::Settings DeskSettings(const std::string& at = endpoint()) const {
    trackdesk::Settings settings;
    settings.endpoint = at;
    return settings;
  }

  // The desk signed in as `who`, its ports made by `factory` (real ones on
  // the service at `at` when empty).
  DeskWindow& Open(const Account& who = kDeveloper, trackdesk::PortFactory factory = {},
                   const std::string& at = endpoint()) {
    trackdesk::Session session(DeskSettings(at), std::move(factory), trackdesk::Credentials{who.user, who.password});
    auto data = trackdesk::desk::SignIn(*session.OpenPort(), session.credentials());
    window_ = std::make_unique<DeskWindow>(std::move(session), std::move(data));
    window_->show();
    return *window_;
  }

  static void Settle(DeskWindow& desk) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.busy(); }, kWait)) << "the desk's calls did not end";
  }

  // Opens `project` and waits until its list is whole and its lists are in.
  static void OpenProject(DeskWindow& desk, std::int64_t project, std::int64_t page_size = 500) {
    desk.SetPageSize(page_size);
    ASSERT_TRUE(desk.OpenProject(project));
    desk.Reload();
    Settle(desk);
    ASSERT_FALSE(desk.loading());
    ASSERT_EQ(desk.message(), QString());
  }

  // Makes `issue` current in the list and waits for its details.
  static void Choose(DeskWindow& desk, std::int64_t issue) {
    ASSERT_TRUE(desk.issues()->SelectIssue(issue)) << "issue " << issue << " is not in the list";
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.shownIssue() == issue && !desk.busy(); }, kWait));
  }

  std::vector<std::int64_t> AllIssueIds(std::int64_t project) {
    std::vector<std::int64_t> ids;
    for (const auto* header : Adopt(port().mc_project_get_issue_headers(kDeveloper.user, kDeveloper.password,
                                                                       project, 1, 0))) {
      ids.push_back(header->id);
    }
    return ids;
  }

  std::unique_ptr<IssueData> Get(std::int64_t id) {
    return Adopt(port().mc_issue_get(kAdmin.user, kAdmin.password, id));
  }

  std::unique_ptr<DeskWindow> window_;
};

TEST_F(DeskE2eTest, SignInSaysWhatIsWrongInTheDialogAndTakesAnotherTry) {
  DeskStart start(DeskSettings());
  start.Start(QString::fromStdString(kDeveloper.user));
  auto* dialog = start.dialog();
  ASSERT_TRUE(dialog->isVisible());

  // Nothing listens on port 9 of the loopback address; the service's own
  // server answers 404 on any other path.
  const std::string service_root = endpoint().substr(0, endpoint().find("demo/"));
  const struct {
    const char* name;
    std::string endpoint;
    std::string password;
    const char* says;  // part of the one line shown
  } tries[] = {
      {"unreachable", "http://127.0.0.1:9/demo/api/soap/mantisconnect.php", kDeveloper.password, "127.0.0.1"},
      {"not the service", service_root + "no/such/page.php", kDeveloper.password, "404"},
      {"wrong password", endpoint(), "not-the-password", "Access denied"},
      // A password written into the endpoint is masked wherever the desk shows it.
      {"unreachable, a password in the URL", "http://someone:s3cret@127.0.0.1:9/demo/api/soap/mantisconnect.php",
       kDeveloper.password, "someone:***@127.0.0.1"},
  };
  QLabel* progress = findChild<QLabel>(dialog, "Sign-in message");
  ASSERT_NE(progress, nullptr);
  for (const auto& t : tries) {
    SCOPED_TRACE(t.name);
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
      if (edit->accessibleName() == "Endpoint") edit->setText(QString::fromStdString(t.endpoint));
      if (edit->accessibleName() == "Password") edit->setText(QString::fromStdString(t.password));
    }
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_TRUE(progress->text().startsWith("Signing in to")) << progress->text().toStdString();
    EXPECT_FALSE(progress->text().contains("s3cret")) << progress->text().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !start.checking(); }, kWait));
    EXPECT_EQ(start.window(), nullptr);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another try";
    EXPECT_FALSE(dialog->failure().isEmpty());
    EXPECT_TRUE(dialog->failure().contains(QString::fromUtf8(t.says))) << dialog->failure().toStdString();
    EXPECT_FALSE(dialog->failure().contains(QString::fromStdString(kDeveloper.password)));
    EXPECT_FALSE(dialog->failure().contains("s3cret")) << dialog->failure().toStdString();
  }

  // The service ignores the user part of the URL; the title shows it masked.
  std::string with_password = endpoint();
  with_password.insert(std::string("http://").size(), "someone:s3cret@");
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
    if (edit->accessibleName() == "Endpoint") edit->setText(QString::fromStdString(with_password));
    if (edit->accessibleName() == "Password") edit->setText(QString::fromStdString(kDeveloper.password));
  }
  QTest::keyClick(dialog, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return start.window() != nullptr; }, kWait)) << dialog->failure().toStdString();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_GT(start.window()->projects()->topLevelItemCount(), 0);
  EXPECT_TRUE(start.window()->windowTitle().contains("someone:***@")) << start.window()->windowTitle().toStdString();
  EXPECT_FALSE(start.window()->windowTitle().contains("s3cret"));
  Settle(*start.window());
}

TEST_F(DeskE2eTest, ListsEveryIssueOfTheProjectPageByPageAndNarrowsAsYouType) {
  DeskWindow& desk = Open();
  // Pages of four make the list come in many pieces.
  OpenProject(desk, kTidewater, 4);
  std::vector<std::int64_t> shown = Shown(desk);
  std::vector<std::int64_t> expected = AllIssueIds(kTidewater);
  std::sort(shown.begin(), shown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  ASSERT_GT(expected.size(), 8u) << "the project should need several pages";

  // Every column sorts; the view reads the accessible names a screen reader says.
  auto* table = desk.issues()->view();
  EXPECT_EQ(table->accessibleName(), "Issues");
  EXPECT_EQ(desk.projects()->accessibleName(), "Projects");

  QLineEdit* filter = desk.issues()->filterEdit();
  EXPECT_EQ(filter->accessibleName(), "Filter");
  QTest::keyClick(&desk, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(filter->hasFocus()) << "Ctrl+F focuses the filter";
  QTest::keyClicks(filter, "combo box");
  EXPECT_EQ(Shown(desk), std::vector<std::int64_t>({12938}));
  filter->clear();

  QCheckBox* mine = nullptr;
  for (auto* box : desk.issues()->findChildren<QCheckBox*>()) {
    if (box->accessibleName() == "Assigned to me") mine = box;
  }
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(mine->isEnabled()) << "the desk knows who the user is";
  mine->setChecked(true);
  ASSERT_FALSE(Shown(desk).empty());
  for (std::int64_t id : Shown(desk)) {
    const auto issue = Get(id);
    ASSERT_TRUE(issue->handler());
    EXPECT_EQ(issue->handler()->name(), kDeveloper.user) << "issue " << id;
  }
}

TEST_F(DeskE2eTest, DetailsOfIssue12938ShowItWholeAndItsLinksOpenTheOtherIssue) {
  DeskWindow& desk = Open();
  OpenProject(desk, kTidewater);
  Choose(desk, 12938);
  const QString details = desk.details()->toPlainText();
  for (const char* part : {"Status combo box loses selection after refresh", "assigned", "open", "high", "major",
                           "pellow", "username", "Saltmarsh Ferries", "Firefox", "regression", "ui", "tarnwick",
                           "screenshot.png", "trace.log", "issue 12931", "issue 12935", "related to"}) {
    EXPECT_TRUE(details.contains(QString::fromUtf8(part))) << part << " is missing from:\n" << details.toStdString();
  }
  EXPECT_EQ(desk.details()->accessibleName(), "Issue details");
  QTextBrowser* notes = desk.notes()->notesView();
  EXPECT_EQ(notes->accessibleName(), "Notes");
  const QString note_text = notes->toPlainText();
  EXPECT_EQ(note_text.count(QStringLiteral(" · note ")), 3) << note_text.toStdString();
  EXPECT_EQ(note_text.count(QStringLiteral("private")), 1) << note_text.toStdString();

  // Down moves to the next issue and the details follow.
  desk.issues()->view()->setFocus();
  const int row = desk.issues()->proxy().RowOfIssue(12938);
  const std::int64_t next = desk.issues()->proxy().IssueAt(row + 1);
  ASSERT_NE(next, 0);
  QTest::keyClick(desk.issues()->view(), Qt::Key_Down);
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.shownIssue() == next && !desk.busy(); }, kWait));

  desk.OpenIssue(12931);
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.shownIssue() == 12931 && !desk.busy(); }, kWait));
  EXPECT_EQ(desk.issues()->currentIssue(), 12931);
}

TEST_F(DeskE2eTest, EachActionIsStoredAsTheLibraryReadsItBack) {
  DeskWindow& desk = Open();
  OpenProject(desk, kTidewater);
  Choose(desk, 12938);
  const auto before = Get(12938);
  ActionsPanel* actions = desk.actions();

  // Apply: status and handler changed, nothing else touched.
  const auto pick = [&](int field, const QString& text) {
    QComboBox* box = actions->field(field);
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
  };
  pick(ActionsPanel::kStatus, "resolved");
  pick(ActionsPanel::kHandler, "tarnwick");
  ASSERT_TRUE(actions->applyButton()->isEnabled());
  QTest::mouseClick(actions->applyButton(), Qt::LeftButton);
  Settle(desk);
  ASSERT_EQ(desk.message(), QString());
  auto after = Get(12938);
  EXPECT_EQ(after->status()->id(), 80);
  EXPECT_EQ(after->handler()->name(), "tarnwick");
  EXPECT_EQ(RefText(after->priority()), RefText(before->priority()));
  EXPECT_EQ(after->summary(), before->summary());
  EXPECT_EQ(after->tags().length(), before->tags().length());
  EXPECT_EQ(after->monitors().length(), before->monitors().length());
  EXPECT_TRUE(desk.details()->toPlainText().contains("resolved")) << "the details show what was stored";
  EXPECT_FALSE(actions->applyButton()->isEnabled());

  // A note, private.
  QPlainTextEdit* draft = desk.notes()->draftEdit();
  EXPECT_EQ(draft->accessibleName(), "New note");
  QTest::keyClicks(draft, "Checked on the night shift");
  for (auto* box : desk.notes()->findChildren<QCheckBox*>()) {
    if (box->accessibleName() == "Private") box->setChecked(true);
  }
  QTest::mouseClick(desk.notes()->addButton(), Qt::LeftButton);
  Settle(desk);
  ASSERT_EQ(desk.message(), QString());
  EXPECT_TRUE(draft->toPlainText().isEmpty());
  after = Get(12938);
  const auto* note = Find(after->notes(), [](const auto& n) { return n.text() == "Checked on the night shift"; });
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->view_state()->id(), 50);
  EXPECT_TRUE(desk.notes()->notesView()->toPlainText().contains("Checked on the night shift"));

  // Stop monitoring, then monitor again; tarnwick stays a monitor throughout.
  const auto monitors = [&] {
    std::set<std::string> names;
    const auto issue = Get(12938);  // the monitors live as long as the issue
    for (const auto* account : issue->monitors()) names.insert(account->name());
    return names;
  };
  ASSERT_EQ(monitors(), (std::set<std::string>{"tarnwick", "username"}));
  EXPECT_EQ(actions->monitorButton()->accessibleName(), "Stop monitoring");
  QTest::mouseClick(actions->monitorButton(), Qt::LeftButton);
  Settle(desk);
  EXPECT_EQ(monitors(), (std::set<std::string>{"tarnwick"}));
  EXPECT_EQ(actions->monitorButton()->accessibleName(), "Monitor");
  QTest::mouseClick(actions->monitorButton(), Qt::LeftButton);
  Settle(desk);
  EXPECT_EQ(monitors(), (std::set<std::string>{"tarnwick", "username"}));
}

TEST_F(DeskE2eTest, FilesGoUpAndComeDownByteForByteAndAFailedDownloadLeavesNoFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Every byte value, and more than one buffer's worth.
  QByteArray bytes;
  for (int i = 0; i < 200000; ++i) bytes.append(static_cast<char>((i * 7 + i / 256) & 0xff));
  const QString source = dir.filePath("tide table.bin");
  {
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  DeskWindow& desk = Open();
  OpenProject(desk, kTidewater);
  Choose(desk, 12938);
  const int before = desk.attachments()->list()->topLevelItemCount();
  desk.Attach({source});
  Settle(desk);
  ASSERT_EQ(desk.message(), QString());
  ASSERT_EQ(desk.attachments()->list()->topLevelItemCount(), before + 1) << "the list shows the new file";

  const auto issue = Get(12938);
  const auto* stored = Find(issue->attachments(), [](const auto& a) { return a.filename() == "tide table.bin"; });
  ASSERT_NE(stored, nullptr);
  const auto up = ToVector(port().mc_issue_attachment_get(kAdmin.user, kAdmin.password, stored->id()));
  ASSERT_EQ(up.size(), static_cast<std::size_t>(bytes.size()));
  EXPECT_TRUE(std::equal(up.begin(), up.end(), reinterpret_cast<const std::uint8_t*>(bytes.constData())));

  const QString target = dir.filePath("down.bin");
  desk.Download(stored->id(), target);
  Settle(desk);
  ASSERT_EQ(desk.message(), QString());
  QFile down(target);
  ASSERT_TRUE(down.open(QIODevice::ReadOnly));
  EXPECT_EQ(down.readAll(), bytes);

  // A download that fails writes nothing under the chosen name, nor beside it.
  const QString missing = dir.filePath("missing.bin");
  desk.Download(999999, missing);
  Settle(desk);
  EXPECT_TRUE(desk.message().contains("999999")) << desk.message().toStdString();
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << QDir(dir.path()).entryList(QDir::Files).join(", ").toStdString();
}

TEST_F(DeskE2eTest, ApplyNeverOverwritesAChangeSomeoneElseMadeMeanwhile) {
  DeskWindow& desk = Open();
  OpenProject(desk, kTidewater);
  Choose(desk, 12938);
  ActionsPanel* actions = desk.actions();
  const std::string status_before = Get(12938)->status()->name();
  const QString chosen = status_before == "confirmed" ? "resolved" : "confirmed";
  actions->field(ActionsPanel::kStatus)->setCurrentIndex(actions->field(ActionsPanel::kStatus)->findText(chosen));

  // Someone else raises the priority while the desk shows the issue.
  IssueData other;
  other.set_priority(std::unique_ptr<NS_mantisconnect::ObjectRef>(RefName("urgent")));
  ASSERT_TRUE(port().mc_issue_update(kAdmin.user, kAdmin.password, 12938, &other));

  QTest::mouseClick(actions->applyButton(), Qt::LeftButton);
  Settle(desk);
  EXPECT_TRUE(desk.message().contains("changed by someone else")) << desk.message().toStdString();
  EXPECT_TRUE(desk.message().contains("priority")) << "says what changed: " << desk.message().toStdString();
  const auto now = Get(12938);
  EXPECT_EQ(now->status()->name(), status_before) << "nothing was sent";
  EXPECT_EQ(now->priority()->name(), "urgent");
  EXPECT_TRUE(desk.details()->toPlainText().contains("urgent")) << "the details show the other change";
  EXPECT_EQ(actions->field(ActionsPanel::kStatus)->currentText(), chosen) << "the user's choice stays";
  EXPECT_TRUE(actions->applyButton()->isEnabled());
}

TEST_F(DeskE2eTest, AFailedNoteKeepsWhatWasTyped) {
  IssueData draft_issue;
  draft_issue.set_project(std::unique_ptr<NS_mantisconnect::ObjectRef>(RefId(kSandbox)));
  draft_issue.set_category("General");
  draft_issue.set_summary("Short-lived issue of the desk test");
  const std::int64_t id = port().mc_issue_add(kAdmin.user, kAdmin.password, &draft_issue);

  DeskWindow& desk = Open();
  OpenProject(desk, kSandbox);
  Choose(desk, id);
  // The issue goes away behind the desk's back.
  ASSERT_TRUE(port().mc_issue_delete(kAdmin.user, kAdmin.password, id));

  const QString typed = QStringLiteral("A long note\nthat must not be lost");
  desk.notes()->draftEdit()->setPlainText(typed);
  QTest::mouseClick(desk.notes()->addButton(), Qt::LeftButton);
  Settle(desk);
  EXPECT_TRUE(desk.message().contains(QString::number(id))) << desk.message().toStdString();
  EXPECT_TRUE(desk.message().contains("does not exist")) << desk.message().toStdString();
  EXPECT_EQ(desk.notes()->draft(), typed);
  EXPECT_TRUE(desk.notes()->addButton()->isEnabled()) << "the user can try again";
}

TEST_F(DeskE2eTest, AnAnswerForAnEarlierChoiceNeverShows) {
  auto real = NS_mantisconnect::GetServicePort(false, endpoint());
  auto gated = std::make_shared<GatedPort>(real);
  DeskWindow& desk = Open(kDeveloper, [gated] { return gated; });
  Settle(desk);

  // Tidewater's first page is held; Sandbox is chosen meanwhile.
  gated->Hold(kTidewater, 12938);
  ASSERT_TRUE(desk.OpenProject(kTidewater));
  ASSERT_TRUE(QTest::qWaitFor([&] { return gated->waiting() == 1; }, kWait));
  ASSERT_TRUE(desk.OpenProject(kSandbox));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.loading(); }, kWait));
  const std::vector<std::int64_t> sandbox = Shown(desk);
  ASSERT_FALSE(sandbox.empty());

  // Details: 12938 is held, the next choice shows first.
  desk.OpenIssue(12938);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gated->waiting() == 2; }, kWait));
  const std::int64_t other = sandbox.front();
  desk.OpenIssue(other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.shownIssue() == other; }, kWait));

  // The held answers come back now, late; neither shows.
  gated->Release();
  Settle(desk);
  EXPECT_EQ(Shown(desk), sandbox);
  for (int r = 0; r < desk.issues()->model().rowCount(); ++r) {
    EXPECT_EQ(desk.issues()->model().row(r).project, kSandbox);
  }
  EXPECT_EQ(desk.shownIssue(), other);
  EXPECT_FALSE(desk.details()->toPlainText().contains("Status combo box"));
}

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                          old_(qgetenv(name)) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

QString ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The saved servers of a config file in a temporary XDG_CONFIG_HOME: the
// dialog starts from the default one, offers the others, and keeps a new
// one (endpoint and user in the file; the password in the Secret Service
// when one runs, else nowhere). Run also in a D-Bus session with a scratch
// keyring (desk.SavedServersWithKeyring).
TEST_F(DeskE2eTest, SignInOffersTheSavedServersAndSavesANewOneWithoutItsPassword) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const ScopedEnv config_home("XDG_CONFIG_HOME", home.path().toUtf8());
  const ScopedEnv no_endpoint("TRACKDESK_ENDPOINT", QByteArray());
  const ScopedEnv no_user("TRACKDESK_USER", QByteArray());
  const std::string path = trackdesk::settings::DefaultConfigPath();
  ASSERT_EQ(QString::fromStdString(path), home.path() + "/trackdesk/config.toml");
  QDir().mkpath(home.path() + "/trackdesk");
  {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("# servers of the desk test\ndefault = \"demo\"\n\n[servers.demo]\nendpoint = \"" + endpoint() +
                "\"\nuser = \"" + kReporter.user + "\"\n\n[servers.unreachable]\n"
                "endpoint = \"http://127.0.0.1:9/x.php\"\nuser = \"nobody\"\n").c_str());
  }
  std::string why;
  const bool keyring = trackdesk::settings::SecretStore::Available(&why);
  if (std::getenv("TRACKDESK_TEST_WANT_KEYRING") && !std::getenv("TRACKDESK_TEST_NO_KEYRING")) {
    ASSERT_TRUE(keyring) << "the scratch keyring did not answer: " << why;
  }

  {
    // An endpoint with a password written into it is not saved: the file is
    // no place for a password.
    std::string with_password = endpoint();
    with_password.insert(std::string("http://").size(), "someone:s3cret@");
    DeskStart leaky(DeskSettings());
    leaky.UseSavedServers(trackdesk::settings::ReadConfig(path),
                          trackdesk::desk::SignInSources::FromProcess({"trackdesk", "--desk", "--endpoint",
                                                                       with_password, "--user", kDeveloper.user}));
    leaky.Start(QString());
    findChild<QLineEdit>(leaky.dialog(), "Password")->setText(QString::fromStdString(kDeveloper.password));
    findChild<QLineEdit>(leaky.dialog(), "Save as server")->setText("leaky");
    QTest::keyClick(leaky.dialog(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leaky.window() != nullptr; }, kWait)) << leaky.dialog()->failure().toStdString();
    Settle(*leaky.window());
    EXPECT_TRUE(leaky.window()->message().contains("not saved")) << leaky.window()->message().toStdString();
    EXPECT_FALSE(leaky.window()->message().contains("s3cret"));
    EXPECT_EQ(trackdesk::settings::ReadConfig(path).Find("leaky"), nullptr);
    EXPECT_FALSE(ReadFile(QString::fromStdString(path)).contains("s3cret"));
  }

  DeskStart start(DeskSettings());
  start.UseSavedServers(trackdesk::settings::ReadConfig(path),
                        trackdesk::desk::SignInSources::FromProcess({"trackdesk", "--desk"}));
  start.Start(QString());
  auto* dialog = start.dialog();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->server(), "demo") << "the file's default";
  EXPECT_EQ(dialog->endpoint().toStdString(), endpoint());
  EXPECT_EQ(dialog->user().toStdString(), kReporter.user);

  QComboBox* servers = nullptr;
  QLineEdit* save_as = nullptr;
  QLineEdit* endpoint_edit = nullptr;
  QLineEdit* user_edit = nullptr;
  QLineEdit* password_edit = nullptr;
  for (auto* box : dialog->findChildren<QComboBox*>()) {
    if (box->accessibleName() == "Saved server") servers = box;
  }
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
    if (edit->accessibleName() == "Save as server") save_as = edit;
    if (edit->accessibleName() == "Endpoint") endpoint_edit = edit;
    if (edit->accessibleName() == "User") user_edit = edit;
    if (edit->accessibleName() == "Password") password_edit = edit;
  }
  ASSERT_TRUE(servers && save_as && endpoint_edit && user_edit && password_edit);
  const int other = servers->findData(QStringLiteral("unreachable"));
  ASSERT_GE(other, 0);
  servers->setCurrentIndex(other);
  emit servers->activated(other);
  EXPECT_EQ(dialog->endpoint(), "http://127.0.0.1:9/x.php");
  EXPECT_EQ(dialog->user(), "nobody");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !start.checking(); }, kWait));

  // A server typed by hand, kept under a new name.
  servers->setCurrentIndex(0);
  endpoint_edit->setText(QString::fromStdString(endpoint()));
  user_edit->setText(QString::fromStdString(kDeveloper.user));
  password_edit->setText(QString::fromStdString(kDeveloper.password));
  save_as->setText("not a name!");
  QTest::keyClick(dialog, Qt::Key_Return);
  EXPECT_TRUE(dialog->failure().contains("letters, digits")) << dialog->failure().toStdString();
  EXPECT_EQ(start.window(), nullptr);
  save_as->setText("fresh");
  QTest::keyClick(dialog, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return start.window() != nullptr; }, kWait)) << dialog->failure().toStdString();
  Settle(*start.window());

  const auto config = trackdesk::settings::ReadConfig(path);
  const auto* fresh = config.Find("fresh");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->endpoint, endpoint());
  EXPECT_EQ(fresh->user, kDeveloper.user);
  EXPECT_EQ(config.default_server, "demo") << "the file's default stays";
  const QString text = ReadFile(QString::fromStdString(path));
  EXPECT_TRUE(text.contains("# servers of the desk test")) << "the file's comments stay";
  EXPECT_FALSE(text.contains(QString::fromStdString(kDeveloper.password))) << "no password in the file";
  const QString notice = start.window()->message();
  EXPECT_TRUE(notice.contains("Saved server 'fresh'")) << notice.toStdString();
  EXPECT_FALSE(notice.contains(QString::fromStdString(kDeveloper.password)));
  if (!keyring) {
    EXPECT_TRUE(notice.contains("password is not kept")) << notice.toStdString();
    return;
  }
  EXPECT_TRUE(notice.contains("keyring")) << notice.toStdString();
  EXPECT_EQ(trackdesk::settings::SecretStore::Lookup("fresh"), kDeveloper.password);

  // Next time, --server fresh brings it back with the password from the keyring.
  DeskStart again(DeskSettings());
  again.UseSavedServers(trackdesk::settings::ReadConfig(path),
                        trackdesk::desk::SignInSources::FromProcess({"trackdesk", "--desk", "--server", "fresh"}));
  again.Start(QString());
  EXPECT_EQ(again.dialog()->server(), "fresh");
  EXPECT_EQ(again.dialog()->user().toStdString(), kDeveloper.user);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !again.checking(); }, kWait));
  EXPECT_EQ(again.dialog()->password().toStdString(), kDeveloper.password);
  EXPECT_TRUE(trackdesk::settings::SecretStore::Remove("fresh"));
}

TEST_F(DeskE2eTest, ANewIssueIsReportedAndOpenedAndAFailureKeepsTheForm) {
  // A category that goes away after the form has offered it.
  const std::string doomed = "Short-lived category";
  port().mc_project_add_category(kAdmin.user, kAdmin.password, kSandbox, doomed);
  DeskWindow& desk = Open();
  OpenProject(desk, kSandbox);
  QTest::keyClick(&desk, Qt::Key_N, Qt::ControlModifier);
  NewIssueDialog* form = desk.newIssueDialog();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->isVisible());
  EXPECT_FALSE(form->reportButton()->isEnabled()) << "a summary is required";

  const auto field = [&](const char* name) -> QComboBox* {
    for (auto* box : form->findChildren<QComboBox*>()) {
      if (box->accessibleName() == name) return box;
    }
    return nullptr;
  };
  ASSERT_TRUE(field("Project") && field("Category") && field("Priority") && field("Severity"));
  EXPECT_EQ(field("Project")->currentData().toLongLong(), kSandbox);
  ASSERT_TRUE(QTest::qWaitFor([&] { return field("Category")->findText(QString::fromStdString(doomed)) >= 0; }, kWait));
  field("Category")->setCurrentIndex(field("Category")->findText(QString::fromStdString(doomed)));
  field("Priority")->setCurrentIndex(field("Priority")->findText("high"));
  field("Severity")->setCurrentIndex(field("Severity")->findText("major"));
  const QString summary = QStringLiteral("Reported from the desk");
  const QString description = QStringLiteral("Steps:\n1. open the desk\n2. report");
  QTest::keyClicks(form->summaryEdit(), summary);
  form->descriptionEdit()->setPlainText(description);
  ASSERT_TRUE(form->reportButton()->isEnabled());

  port().mc_project_delete_category(kAdmin.user, kAdmin.password, kSandbox, doomed);
  QTest::mouseClick(form->reportButton(), Qt::LeftButton);
  Settle(desk);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->failure().contains("does not exist")) << form->failure().toStdString();
  EXPECT_EQ(form->summaryEdit()->text(), summary);
  EXPECT_EQ(form->descriptionEdit()->toPlainText(), description);
  EXPECT_TRUE(form->reportButton()->isEnabled()) << "the user can try again";

  field("Category")->setCurrentIndex(field("Category")->findText("General"));
  QTest::mouseClick(form->reportButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isVisible() && !desk.busy(); }, kWait)) << form->failure().toStdString();
  const std::int64_t id = desk.shownIssue();
  ASSERT_NE(id, 0) << desk.message().toStdString();
  EXPECT_EQ(desk.issues()->currentIssue(), id) << "its row is chosen in the list read again";
  const auto stored = Get(id);
  EXPECT_EQ(stored->summary(), summary.toStdString());
  EXPECT_EQ(stored->description(), description.toStdString());
  EXPECT_EQ(stored->category(), "General");
  EXPECT_EQ(RefText(stored->priority()), "40 high");
  EXPECT_EQ(RefText(stored->severity()), "60 major");
  ASSERT_TRUE(stored->reporter());
  EXPECT_EQ(stored->reporter()->name(), kDeveloper.user);
  EXPECT_TRUE(desk.details()->toPlainText().contains(summary));
  EXPECT_TRUE(form->summaryEdit()->text().isEmpty()) << "the form is ready for the next one";
}

TEST_F(DeskE2eTest, OwnNotesAreEditedAndDeletedButNeverOverSomeoneElsesChange) {
  IssueData draft_issue;
  draft_issue.set_project(std::unique_ptr<NS_mantisconnect::ObjectRef>(RefId(kSandbox)));
  draft_issue.set_category("General");
  draft_issue.set_summary("Issue whose notes the desk edits");
  const std::int64_t id = port().mc_issue_add(kAdmin.user, kAdmin.password, &draft_issue);
  const auto add_note = [&](const Account& who, const char* text) {
    NS_mantisconnect::IssueNoteData note;
    note.set_text(text);
    return port().mc_issue_note_add(who.user, who.password, id, &note);
  };
  const std::int64_t mine = add_note(kDeveloper, "my first words");
  const std::int64_t theirs = add_note(kAdmin, "the admin's words");
  const auto note_text = [&](std::int64_t note) -> std::string {
    const auto issue = Get(id);
    for (const auto* n : issue->notes()) {
      if (n && n->id() == note) return n->text();
    }
    return "(gone)";
  };

  DeskWindow& desk = Open();
  OpenProject(desk, kSandbox);
  Choose(desk, id);
  trackdesk::desk::NotesPanel* notes = desk.notes();
  ASSERT_EQ(notes->ownNotes()->count(), 1) << "only the user's own note is offered";
  EXPECT_EQ(notes->ownNotes()->currentData().toLongLong(), mine);
  EXPECT_EQ(notes->ownNotes()->accessibleName(), "Your notes");

  // A new note half typed survives an edit.
  notes->draftEdit()->setPlainText("half a new note");
  QTest::mouseClick(notes->editButton(), Qt::LeftButton);
  ASSERT_EQ(notes->editing(), mine);
  EXPECT_EQ(notes->draft(), "my first words");
  EXPECT_EQ(notes->addButton()->accessibleName(), "Save note");
  notes->draftEdit()->setPlainText("my words, edited");
  QTest::mouseClick(notes->addButton(), Qt::LeftButton);
  Settle(desk);
  EXPECT_EQ(desk.message(), QString());
  EXPECT_EQ(note_text(mine), "my words, edited");
  EXPECT_EQ(note_text(theirs), "the admin's words");
  EXPECT_EQ(notes->editing(), 0);
  EXPECT_EQ(notes->draft(), "half a new note");

  // Someone else changes the note while it is edited: nothing is sent.
  QTest::mouseClick(notes->editButton(), Qt::LeftButton);
  notes->draftEdit()->setPlainText("my second edit");
  NS_mantisconnect::IssueNoteData change;
  change.set_id(mine);
  change.set_text("changed by the admin");
  ASSERT_TRUE(port().mc_issue_note_update(kAdmin.user, kAdmin.password, &change));
  QTest::mouseClick(notes->addButton(), Qt::LeftButton);
  Settle(desk);
  EXPECT_TRUE(desk.message().contains("changed by someone else")) << desk.message().toStdString();
  EXPECT_EQ(note_text(mine), "changed by the admin");
  EXPECT_EQ(notes->draft(), "my second edit") << "what was typed stays";
  EXPECT_EQ(notes->editing(), mine);
  EXPECT_TRUE(notes->notesView()->toPlainText().contains("changed by the admin"));
  // Another issue in between: the unsent edit waits for its issue.
  std::int64_t other = 0;
  for (std::int64_t shown : Shown(desk)) {
    if (shown != id) other = shown;
  }
  ASSERT_NE(other, 0);
  Choose(desk, other);
  EXPECT_EQ(notes->editing(), 0);
  EXPECT_EQ(notes->draft(), "half a new note");
  Choose(desk, id);
  EXPECT_EQ(notes->editing(), mine);
  EXPECT_EQ(notes->draft(), "my second edit");
  QTest::mouseClick(findChild<QPushButton>(notes, "Cancel edit"), Qt::LeftButton);
  EXPECT_EQ(notes->draft(), "half a new note");

  // A delete of a note as it no longer reads sends nothing; as it reads, it goes.
  desk.DeleteNote(mine, "my words, edited");
  Settle(desk);
  EXPECT_EQ(note_text(mine), "changed by the admin");
  desk.DeleteNote(mine, "changed by the admin");
  Settle(desk);
  EXPECT_EQ(note_text(mine), "(gone)") << desk.message().toStdString();
  EXPECT_EQ(note_text(theirs), "the admin's words");
  EXPECT_EQ(notes->ownNotes()->count(), 0);
  ASSERT_TRUE(port().mc_issue_delete(kAdmin.user, kAdmin.password, id));
}

// The issue list of Tidewater held at its first page, with the filter
// typed while nothing of it is loaded.
void TypeWhileTheListIsHeld(DeskWindow& desk, GatedPort& gated, const char* text) {
  desk.SetSearchDelay(0);
  ASSERT_TRUE(desk.OpenProject(kSandbox));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desk.busy(); }, kWait));
  gated.Hold(kTidewater, -1);
  ASSERT_TRUE(desk.OpenProject(kTidewater));
  ASSERT_TRUE(QTest::qWaitFor([&] { return gated.waiting() == 1; }, kWait));
  QTest::keyClicks(desk.issues()->filterEdit(), text);
}

QString HistoryColumn(DeskWindow& desk, int column) {
  QStringList texts;
  QTreeWidget* view = desk.history()->view();
  for (int r = 0; r < view->topLevelItemCount(); ++r) texts << view->topLevelItem(r)->text(column);
  return texts.join('\n');
}

TEST_F(DeskE2eTest, ANewerServerSaysWhoIAmKeepsTheHistoryAndSearchesBeforeTheListIsWhole) {
  auto gated = std::make_shared<GatedPort>(NS_mantisconnect::GetServicePort(false, endpoint()));
  DeskWindow& desk = Open(kDeveloper, [gated] { return gated; });
  // Known from signing in, before any project's users are read.
  const auto login = Adopt(port().mc_login(kDeveloper.user, kDeveloper.password));
  ASSERT_TRUE(login && login->account_data());
  EXPECT_EQ(desk.me(), login->account_data()->id());
  EXPECT_EQ(desk.message(), QString());

  TypeWhileTheListIsHeld(desk, *gated, "combo box");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(desk) == std::vector<std::int64_t>({12938}); }, kWait))
      << desk.issues()->countText().toStdString();
  EXPECT_TRUE(desk.loading());
  EXPECT_TRUE(desk.issues()->countText().contains("found by the server's search"))
      << desk.issues()->countText().toStdString();

  gated->Release();
  Settle(desk);
  EXPECT_FALSE(desk.loading());
  EXPECT_EQ(Shown(desk), std::vector<std::int64_t>({12938})) << "the page that brings it again replaces it";
  EXPECT_FALSE(desk.issues()->countText().contains("search")) << desk.issues()->countText().toStdString();

  // The whole list is in: typing asks the server nothing more.
  const int searches = gated->searches();
  QTest::keyClicks(desk.issues()->filterEdit(), "x");
  QTest::qWait(50);
  Settle(desk);
  EXPECT_EQ(gated->searches(), searches);
  desk.issues()->filterEdit()->setText("combo box");

  Choose(desk, 12938);
  desk.tabs()->setCurrentWidget(desk.history());
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.history()->issue() == 12938 && !desk.busy(); }, kWait))
      << desk.history()->message().toStdString();
  const auto log = Adopt(port().mc_issue_get_history(kDeveloper.user, kDeveloper.password, 12938));
  ASSERT_GT(log.size(), 0u);
  EXPECT_EQ(desk.history()->view()->topLevelItemCount(), static_cast<int>(log.size()));
  EXPECT_EQ(desk.history()->view()->accessibleName(), "History");
  EXPECT_TRUE(HistoryColumn(desk, 2).contains("Note added")) << HistoryColumn(desk, 2).toStdString();

  // A note added through the desk shows in the history it reads again.
  desk.notes()->draftEdit()->setPlainText(QStringLiteral("Seen in the history tab"));
  QTest::mouseClick(desk.notes()->addButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return desk.history()->view()->topLevelItemCount() == static_cast<int>(log.size()) + 1 && !desk.busy();
  }, kWait)) << desk.message().toStdString();
  const int last = desk.history()->view()->topLevelItemCount() - 1;
  EXPECT_EQ(desk.history()->view()->topLevelItem(last)->text(2), "Note added");
  EXPECT_EQ(desk.history()->view()->topLevelItem(last)->text(1), QString::fromStdString(kDeveloper.user));
}

TEST_F(DeskE2eTest, OnAnOlderServerTheDeskFallsBackAndSaysWhatIsMissing) {
  std::unique_ptr<ServiceProcess> older;
  ASSERT_NO_THROW(older = ServiceEnvironment::StartSeparate({.edition = ServiceProcess::Edition::kOlder}));
  auto real = NS_mantisconnect::GetServicePort(false, older->endpoint());
  auto gated = std::make_shared<GatedPort>(real);
  DeskWindow& desk = Open(kDeveloper, [gated] { return gated; }, older->endpoint());
  for (const char* op : {"mc_login", "mc_issue_get_history", "mc_filter_search_issue_headers"}) {
    EXPECT_TRUE(desk.message().contains(op)) << op << " in: " << desk.message().toStdString();
  }

  // Who "me" is comes from the project's users instead.
  Settle(desk);
  std::int64_t developer = 0;
  for (const auto* account : Adopt(real->mc_project_get_users(kAdmin.user, kAdmin.password, kTidewater, 0))) {
    if (account->name() == kDeveloper.user) developer = account->id();
  }
  ASSERT_NE(developer, 0);

  TypeWhileTheListIsHeld(desk, *gated, "combo box");
  ASSERT_TRUE(QTest::qWaitFor([&] { return desk.issues()->countText().contains("the server lacks search"); }, kWait))
      << desk.issues()->countText().toStdString();
  EXPECT_TRUE(Shown(desk).empty());
  EXPECT_EQ(gated->searches(), 0) << "a search the server is known to lack is not tried";
  gated->Release();
  Settle(desk);
  EXPECT_EQ(Shown(desk), std::vector<std::int64_t>({12938}));
  EXPECT_EQ(desk.me(), developer);

  Choose(desk, 12938);
  desk.tabs()->setCurrentWidget(desk.history());
  EXPECT_TRUE(desk.history()->message().contains("lacks the change history")) << desk.history()->message().toStdString();
  EXPECT_EQ(desk.history()->view()->topLevelItemCount(), 0);
  // Everything else of the issue is there.
  EXPECT_TRUE(desk.details()->toPlainText().contains("Status combo box loses selection after refresh"));
}

}  // namespace
}  // namespace e2e
