/*
 * The main desk window: a project tree, a paged issue list with a filter bar, tabs for details,
 * notes, attachments and history, and a panel of actions. Every server call is posted to the call
 * queue under a target name and runs on a copy of the session. Its answer returns to this window,
 * which first checks project_, filter_ or wanted_issue_ and ignores the answer if the user has
 * moved on. Choosing a project loads its lists and its issue pages one after another. Choosing an
 * issue loads it and fills the panels. Each change to an issue sends the change, reads the issue
 * again and shows it.
 */
#include "desk/DeskWindow.h"

#include <utility>

#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QAction>
#include <QVBoxLayout>

#include "common/ShowError.h"
#include "soap/UrlText.h"
#include "desk/ActionsPanel.h"
#include "desk/AttachmentsPanel.h"
#include "desk/DetailsPanel.h"
#include "desk/HistoryPanel.h"
#include "desk/IssueListPanel.h"
#include "desk/IssueTableModel.h"
#include "desk/NewIssueDialog.h"
#include "desk/NotesPanel.h"
#include "desk/ProjectTree.h"

namespace trackdesk::desk {

namespace {

// Targets of the call queue: a newer request of a target makes the older
// one stale.
constexpr const char* kPages = "pages";
constexpr const char* kLists = "lists";
constexpr const char* kIssue = "issue";
// AddNote, UpdateNote and DeleteNote all post under this one target.
constexpr const char* kNote = "note";
// Apply and Monitor both post under this target, so they share its staleness.
constexpr const char* kApply = "apply";
// Attach and Download share this target, and CancelTransfer drops it.
constexpr const char* kTransfer = "transfer";
constexpr const char* kHistory = "history";
constexpr const char* kSearch = "search";
constexpr const char* kReport = "report";
constexpr const char* kCategories = "categories";

// Rows the server's search brings at most: the most recently changed.
constexpr std::int64_t kSearchLimit = 500;

using NS_mantisconnect::Support;

// Rethrows to find the error's type. It returns true only when the server lacks the operation, and
// callers then mark that feature kNo. Any other failure returns false and leaves the feature as it
// was.
bool Unavailable(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const soap::OperationUnavailableError&) {
    return true;
  } catch (const soap::NotImplementedError&) {
    return true;  // a port written for the original interface
  } catch (...) {
    return false;
  }
}

QString LacksHistory() {
  return QObject::tr("The server lacks the change history (mc_issue_get_history): it is an older server.");
}
// Shown as the list's search state, both when search is already known to be missing and when a
// search answer reports it unavailable.
QString LacksSearch() {
  return QObject::tr("the filter covers the loaded issues only: the server lacks search "
                     "(mc_filter_search_issue_headers)");
}

// The word of the filter text the server searches for: the longest, which
// narrows the most. The filter bar then applies every word to what comes.
QString SearchWord(const QString& text) {
  // Ties keep the earlier word, because only a strictly longer word replaces it. For "fix login
  // crash", "login" (5) is kept over "crash" (5).
  QString longest;
  for (const QString& word : text.split(QChar(' '), Qt::SkipEmptyParts)) {
    if (word.size() > longest.size()) longest = word;
  }
  // Splitting is on spaces only, so other whitespace at the ends is trimmed here. Empty or
  // all-space text gives an empty word, which Search treats as no text.
  return longest.trimmed();
}

// Turns the server's id-name entries into the NameTable that the vocabulary and panels use to show
// names for ids.
NameTable Table(const std::vector<Named>& entries) {
  std::vector<std::pair<std::int64_t, QString>> pairs;
  pairs.reserve(entries.size());
  for (const Named& entry : entries) pairs.emplace_back(entry.id, QString::fromStdString(entry.name));
  return NameTable(std::move(pairs));
}

// Gives the message of any std::exception. Anything else thrown gets a fixed text, so a failure
// always has something to show.
QString Text(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromStdString(ErrorMessage(e));
  } catch (...) {
    return QStringLiteral("Unknown failure.");
  }
}

}  // namespace

// Panels are built first, because everything after this line reaches them through the member
// pointers.
DeskWindow::DeskWindow(Session session, SignInData data, QWidget* parent)
    : QMainWindow(parent), session_(std::move(session)), base_(std::move(data)), calls_(this) {
  // The endpoint as it can be shown: a password written into it is masked.
  setWindowTitle(QStringLiteral("trackdesk - %1 - %2")
                     .arg(QString::fromStdString(session_.credentials().user),
                          QString::fromStdString(soap::MaskedUrl(session_.settings().EndpointOrDefault()))));
  BuildLayout();
  // Sets vocabulary_ before any issue can be shown. ShowIssue, RequestHistory and ReportNewIssue
  // dereference it without checking.
  ApplyVocabulary(nullptr);
  projects_->SetProjects(base_.projects);
  // A me of 0 means the server could not say who is signed in. ProjectChosen then looks the user
  // up among each project's users.
  me_ = base_.me;
  issues_->SetMe(me_, tr("Choose a project first."));
  // Debounces the filter bar: each edit restarts this single-shot timer, so Search runs once, 300
  // ms after the last edit. SetSearchDelay changes the wait.
  search_timer_ = new QTimer(this);
  search_timer_->setSingleShot(true);
  search_timer_->setInterval(300);
  connect(search_timer_, &QTimer::timeout, this, &DeskWindow::Search);

  connect(projects_, &ProjectTree::projectChosen, this, [this](std::int64_t id) { ProjectChosen(id); });
  connect(issues_, &IssueListPanel::currentIssueChanged, this, &DeskWindow::IssueChosen);
  connect(issues_, &IssueListPanel::storedFilterChosen, this, &DeskWindow::StoredFilterChosen);
  connect(issues_, &IssueListPanel::filterEdited, this, &DeskWindow::FilterEdited);
  // Switching tabs asks for the history. RequestHistory loads it only when the History tab is the
  // current one.
  connect(tabs_, &QTabWidget::currentChanged, this, &DeskWindow::RequestHistory);
  connect(details_, &DetailsPanel::issueLinkActivated, this, &DeskWindow::OpenIssue);
  connect(notes_, &NotesPanel::addNoteRequested, this, &DeskWindow::AddNote);
  connect(notes_, &NotesPanel::updateNoteRequested, this, &DeskWindow::UpdateNote);
  connect(notes_, &NotesPanel::deleteNoteRequested, this, &DeskWindow::DeleteNote);
  connect(actions_, &ActionsPanel::applyRequested, this, &DeskWindow::Apply);
  connect(actions_, &ActionsPanel::monitorRequested, this, &DeskWindow::Monitor);
  connect(attachments_, &AttachmentsPanel::attachRequested, this, &DeskWindow::Attach);
  connect(attachments_, &AttachmentsPanel::cancelRequested, this, &DeskWindow::CancelTransfer);
  // Polls the running transfer every 100 ms. StartTransfer starts the timer and EndTransfer stops
  // it. With no transfer_ the tick does nothing.
  transfer_timer_ = new QTimer(this);
  transfer_timer_->setInterval(100);
  connect(transfer_timer_, &QTimer::timeout, this, [this] {
    if (!transfer_) return;
    const soap::TransferProgress p = transfer_->progress();
    // An upload reports bytes sent against the send total, and a download reports bytes received
    // against the receive total.
    if (transfer_sends_) {
      attachments_->SetTransferProgress(p.sent, p.send_total);
    } else {
      attachments_->SetTransferProgress(p.received, p.receive_total);
    }
  });
  connect(attachments_, &AttachmentsPanel::downloadRequested, this, [this](std::int64_t id, const QString& name) {
    const QString path = QFileDialog::getSaveFileName(this, tr("Save attachment"), name);
    // An empty path means the user cancelled the save dialog, so nothing is downloaded.
    if (!path.isEmpty()) Download(id, path);
  });

  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, [this] {
    // Focuses the filter and selects its text, so typing replaces the old filter.
    issues_->filterEdit()->setFocus(Qt::ShortcutFocusReason);
    issues_->filterEdit()->selectAll();
  });
  auto* reload = new QShortcut(QKeySequence::Refresh, this);
  connect(reload, &QShortcut::activated, this, &DeskWindow::Reload);
  // F5 reloads as well, in addition to whatever keys the platform gives Refresh.
  auto* reload_f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  connect(reload_f5, &QShortcut::activated, this, &DeskWindow::Reload);

  // The startup message lists the features the sign-in data already marks as missing.
  SayWhatTheServerLacks();
  // With no projects nothing is selected, and the list keeps the "Choose a project first." text.
  if (!base_.projects.empty()) projects_->Select(base_.projects.front().id);
}

DeskWindow::~DeskWindow() = default;

// The layout is the project tree on the left, and on the right the issue list above the issue tabs
// and actions side by side. setChildrenCollapsible(false) keeps every pane from being dragged
// shut.
void DeskWindow::BuildLayout() {
  projects_ = new ProjectTree(this);
  issues_ = new IssueListPanel(this);
  details_ = new DetailsPanel(this);
  notes_ = new NotesPanel(this);
  actions_ = new ActionsPanel(this);
  attachments_ = new AttachmentsPanel(this);
  history_ = new HistoryPanel(this);

  tabs_ = new QTabWidget(this);
  tabs_->setAccessibleName(tr("Issue tabs"));
  tabs_->addTab(details_, tr("&Details"));
  tabs_->addTab(notes_, tr("N&otes"));
  tabs_->addTab(attachments_, tr("Atta&chments"));
  tabs_->addTab(history_, tr("&History"));

  auto* lower = new QSplitter(Qt::Horizontal, this);
  lower->addWidget(tabs_);
  lower->addWidget(actions_);
  lower->setStretchFactor(0, 3);
  lower->setStretchFactor(1, 1);
  lower->setChildrenCollapsible(false);

  auto* right = new QSplitter(Qt::Vertical, this);
  right->addWidget(issues_);
  right->addWidget(lower);
  right->setStretchFactor(0, 3);
  right->setStretchFactor(1, 2);
  right->setChildrenCollapsible(false);

  auto* main = new QSplitter(Qt::Horizontal, this);
  main->addWidget(projects_);
  main->addWidget(right);
  main->setStretchFactor(0, 0);
  main->setStretchFactor(1, 1);
  // Starts the tree narrow. Its stretch factor of 0 makes extra width go to the right side.
  main->setSizes({190, 1000});
  main->setChildrenCollapsible(false);
  projects_->setMinimumWidth(120);

  // The message bar stays hidden until ShowMessage gets non-empty text.
  message_bar_ = new QFrame(this);
  message_bar_->setFrameShape(QFrame::StyledPanel);
  message_ = new QLabel(message_bar_);
  message_->setAccessibleName(tr("Message"));
  // Plain text, so server messages that contain markup are shown as written.
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* dismiss = new QPushButton(tr("Dismiss"), message_bar_);
  dismiss->setAccessibleName(tr("Dismiss message"));
  auto* bar = new QHBoxLayout(message_bar_);
  bar->setContentsMargins(6, 2, 6, 2);
  bar->addWidget(message_, 1);
  bar->addWidget(dismiss);
  // Empty text hides the bar.
  connect(dismiss, &QPushButton::clicked, this, [this] { ShowMessage(QString()); });
  message_bar_->hide();

  auto* tools = addToolBar(tr("Desk"));
  tools->setObjectName(QStringLiteral("desk-tools"));
  tools->setAccessibleName(tr("Desk tools"));
  tools->setMovable(false);
  auto* report = tools->addAction(tr("&New issue..."), this, &DeskWindow::ReportNewIssue);
  report->setShortcut(QKeySequence::New);
  report->setToolTip(tr("Report a new issue (Ctrl+N)"));
  auto* reload = tools->addAction(tr("Re&load list"), this, &DeskWindow::Reload);
  reload->setToolTip(tr("Load the list again (F5)"));
  // The button a narrow window shows for the actions that do not fit.
  for (QWidget* more : tools->findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button"))) {
    more->setAccessibleName(tr("More tools"));
  }

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(message_bar_);
  layout->addWidget(main, 1);
  setCentralWidget(central);

  // Tab: projects, the filter bar, the list, the tabs, the actions.
  setTabOrder(projects_, issues_->filterEdit());
  setTabOrder(issues_->view(), tabs_);
  // Roomy where there is room; never larger than a small screen.
  QSize size(1200, 760);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size());
  }
  resize(size);
}

// Empty while the bar is hidden, so ShowNotice never adds to a dismissed message.
QString DeskWindow::message() const { return message_bar_->isHidden() ? QString() : message_->text(); }

// 0 while no issue is shown, including while one is still loading.
std::int64_t DeskWindow::shownIssue() const noexcept { return shown_ ? shown_->id() : 0; }

void DeskWindow::ShowMessage(const QString& text) {
  message_->setText(text);
  message_bar_->setVisible(!text.isEmpty());
}

void DeskWindow::SetSearchDelay(int milliseconds) { search_timer_->setInterval(milliseconds); }

// Only features marked kNo are listed, and unknown ones are not. It replaces whatever message is
// showing. It runs again each time a call finds a feature missing, so the list grows.
void DeskWindow::SayWhatTheServerLacks() {
  QStringList lacks;
  if (base_.features.login == Support::kNo) {
    lacks << tr("mc_login (who you are is looked up among each project's users)");
  }
  if (base_.features.history == Support::kNo) lacks << tr("mc_issue_get_history (no change history)");
  if (base_.features.search == Support::kNo) {
    lacks << tr("mc_filter_search_issue_headers (while a list loads, the filter covers the issues loaded so far)");
  }
  if (!lacks.isEmpty()) ShowMessage(tr("This server lacks %1.").arg(lacks.join(QStringLiteral("; "))));
}

// Adds the text on a new line under any message already showing, instead of replacing it.
void DeskWindow::ShowNotice(const QString& text) {
  const QString shown = message();
  ShowMessage(shown.isEmpty() ? text : shown + QChar('\n') + text);
}

void DeskWindow::ShowFailure(const QString& what, const std::exception_ptr& error) {
  ShowMessage(what + QStringLiteral(": ") + Text(error));
}

// Builds a new vocabulary each time instead of changing the old one. The user names come only from
// the project lists, so with null lists the users table is empty until the lists arrive.
void DeskWindow::ApplyVocabulary(const ProjectLists* lists) {
  auto vocabulary = std::make_shared<IssueVocabulary>();
  vocabulary->statuses = Table(base_.statuses);
  vocabulary->resolutions = Table(base_.resolutions);
  vocabulary->priorities = Table(base_.priorities);
  vocabulary->severities = Table(base_.severities);
  if (lists) vocabulary->users = Table(lists->users);
  vocabulary_ = vocabulary;
  issues_->model().SetVocabulary(vocabulary);
  // The names behind the ids may have changed, so the list is filtered again.
  issues_->Refilter();
  actions_->SetLists(*vocabulary, lists ? lists->categories : std::vector<std::string>(),
                     lists ? lists->versions : std::vector<std::string>());
  // The shown issue is passed to the actions and notes again, so they use the new lists.
  if (shown_) {
    actions_->ShowIssue(*shown_, me_);
    notes_->ShowNotes(*shown_, me_);
  }
  // The new-issue dialog is updated only once it exists, since ReportNewIssue creates it on first
  // use.
  if (new_issue_) new_issue_->SetChoices(base_.projects, project_, *vocabulary);
}

bool DeskWindow::OpenProject(std::int64_t id) { return projects_->Select(id); }

// Choosing the project already shown does nothing. Otherwise the lists, stored filter and pending
// reselection belong to the old project, so they are cleared before the new list starts.
void DeskWindow::ProjectChosen(std::int64_t id) {
  if (id == project_) return;
  project_ = id;
  lists_.reset();
  filter_ = 0;
  reselect_ = 0;
  issues_->SetStoredFilters({});
  ApplyVocabulary(nullptr);
  StartList();

  // The worker gets a copy of the session, never the window. The answer checks id against project_
  // and is ignored if another project was chosen meanwhile.
  const Session session = session_;
  calls_.Post<ProjectLists>(
      kLists, [session, id] { return LoadProjectLists(*session.OpenPort(), session.credentials(), id); },
      [this, id](Outcome<ProjectLists> outcome) {
        if (id != project_) return;
        if (outcome.error) {
          ShowFailure(tr("The lists of the project could not be read"), outcome.error);
          return;
        }
        const ProjectLists& lists = outcome.value;
        issues_->SetStoredFilters(lists.filters);
        lists_ = std::make_shared<const ProjectLists>(lists);
        // A nonzero base_.me came from the server and is kept for every project.
        if (base_.me == 0) {
          // Without mc_login, who "me" is: the account of this name among
          // the project's users.
          me_ = 0;
          const QString user = QString::fromStdString(session_.credentials().user);
          for (const Named& account : lists.users) {
            // The match ignores case, and the last match wins. If no user matches, me_ stays 0,
            // which disables Monitor and the "me" filters.
            if (QString::fromStdString(account.name).compare(user, Qt::CaseInsensitive) == 0) me_ = account.id;
          }
          issues_->SetMe(me_, tr("Your account is not among this project's users."));
        }
        ApplyVocabulary(&lists);
      });
}

// A stored filter chosen again does nothing. Otherwise the current issue is remembered, so it is
// selected again when its row reloads.
void DeskWindow::StoredFilterChosen(std::int64_t filter) {
  if (filter == filter_) return;
  filter_ = filter;
  reselect_ = issues_->currentIssue();
  StartList();
}

// With no project chosen there is no list to load.
void DeskWindow::Reload() {
  if (project_ == 0) return;
  reselect_ = issues_->currentIssue();
  StartList();
}

// Clears the rows, drops any pending server search and loads from page 1. Search then runs at once
// instead of waiting for the timer, so the current filter text is searched right away.
void DeskWindow::StartList() {
  issues_->model().Clear();
  loading_ = true;
  complete_ = false;
  calls_.Drop(kSearch);
  issues_->SetSearchState(QString());
  RequestPage(1);
  Search();
}

// Pages load one after another: each answer asks for the next page until one is marked last. The
// answer is ignored when the project or stored filter changed since the request. The page size is
// captured now, so a later change affects only the next request.
void DeskWindow::RequestPage(std::int64_t page) {
  issues_->SetLoadState(page == 1 ? tr("loading...") : tr("loading page %1...").arg(page));
  const Session session = session_;
  const std::int64_t project = project_;
  const std::int64_t filter = filter_;
  const std::int64_t per_page = page_size_;
  calls_.Post<HeaderPage>(
      kPages,
      [session, project, filter, page, per_page] {
        return LoadHeaderPage(*session.OpenPort(), session.credentials(), project, filter, page, per_page);
      },
      [this, project, filter, page](Outcome<HeaderPage> outcome) {
        // A stale chain stops here, because it requests no further page.
        if (project != project_ || filter != filter_) return;
        if (outcome.error) {
          loading_ = false;
          // A failed page stops the chain, keeping the rows loaded so far. F5 reloads from page 1.
          issues_->SetLoadState(tr("stopped at page %1 (F5 tries again)").arg(page));
          ShowFailure(tr("The issues could not be loaded"), outcome.error);
          return;
        }
        const bool last = outcome.value.last;
        issues_->AppendPage(std::move(outcome.value.rows));
        // Example: with reselect_ 42, pages 1 and 2 lack it and page 3 selects it, which clears
        // reselect_. If it never appears, the last page clears it.
        if (reselect_ != 0 && issues_->SelectIssue(reselect_)) reselect_ = 0;
        if (last) {
          loading_ = false;
          complete_ = true;
          reselect_ = 0;
          // Once the list is whole, the filter bar sees every row, so a pending search is dropped
          // and its state cleared.
          calls_.Drop(kSearch);
          issues_->SetLoadState(QString());
          issues_->SetSearchState(QString());
        } else {
          RequestPage(page + 1);
        }
      });
}

void DeskWindow::IssueChosen(std::int64_t id) {
  // 0 means nothing is selected. An issue already wanted is not loaded again.
  if (id == 0 || id == wanted_issue_) return;
  RequestIssue(id);
}

void DeskWindow::OpenIssue(std::int64_t id) {
  // An issue in the list is selected there. One that is not in the list is loaded directly.
  if (!issues_->SelectIssue(id)) RequestIssue(id);
}

void DeskWindow::RequestIssue(std::int64_t id) {
  // Set before posting, so the answer of any earlier request fails the wanted_issue_ check and is
  // ignored.
  wanted_issue_ = id;
  shown_.reset();
  details_->ShowMessage(tr("Loading issue %1...").arg(id));
  notes_->Clear();
  actions_->Clear();
  attachments_->Clear();
  history_->Clear();
  const Session session = session_;
  calls_.Post<std::shared_ptr<const NS_mantisconnect::IssueData>>(
      kIssue, [session, id] { return LoadIssue(*session.OpenPort(), session.credentials(), id); },
      [this, id](Outcome<std::shared_ptr<const NS_mantisconnect::IssueData>> outcome) {
        if (id != wanted_issue_) return;
        if (outcome.error) {
          details_->ShowMessage(tr("Issue %1 could not be read: %2").arg(id).arg(Text(outcome.error)));
          return;
        }
        ShowIssue(outcome.value);
      });
}

// Also sets wanted_issue_, since answers to changes and conflicts come here without going through
// RequestIssue.
void DeskWindow::ShowIssue(const std::shared_ptr<const NS_mantisconnect::IssueData>& issue) {
  shown_ = issue;
  wanted_issue_ = issue->id();
  details_->ShowIssue(*issue, vocabulary_->users);
  notes_->ShowNotes(*issue, me_);
  actions_->ShowIssue(*issue, me_);
  attachments_->ShowAttachments(*issue, vocabulary_->users);
  // The history is read again: an action that showed the issue anew
  // added to it.
  history_->Clear();
  RequestHistory();
}

void DeskWindow::RequestHistory() {
  // Loads only when an issue is shown and the History tab is current. Switching to the tab later
  // triggers this again.
  if (!shown_ || tabs_->currentWidget() != history_) return;
  const std::int64_t id = shown_->id();
  // The panel already holds this issue's history, so no call is made.
  if (history_->issue() == id) return;
  if (base_.features.history == Support::kNo) {
    history_->ShowMessage(LacksHistory());
    return;
  }
  history_->ShowMessage(tr("Loading the history of issue %1...").arg(id));
  const Session session = session_;
  calls_.Post<std::vector<HistoryEntry>>(
      kHistory, [session, id] { return LoadHistory(*session.OpenPort(), session.credentials(), id); },
      [this, id](Outcome<std::vector<HistoryEntry>> outcome) {
        if (id != wanted_issue_) return;
        if (outcome.error) {
          // A server without the operation is marked kNo, so later requests show the notice
          // without calling it.
          if (Unavailable(outcome.error)) {
            base_.features.history = Support::kNo;
            history_->ShowMessage(LacksHistory());
            SayWhatTheServerLacks();
          } else {
            history_->ShowMessage(tr("The history of issue %1 could not be read: %2").arg(id).arg(Text(outcome.error)));
          }
          return;
        }
        // Marked kYes once a history call succeeds.
        base_.features.history = Support::kYes;
        history_->ShowHistory(id, outcome.value, *vocabulary_);
      });
}

void DeskWindow::FilterEdited() {
  // A whole list needs no server search, so edits only refilter the loaded rows.
  if (complete_) return;
  search_timer_->start();
}

// While the list is not whole, the server searches the whole project for
// what the filter bar asks, and the rows it finds join the list at once (a
// page that brings them again later replaces them). The filter bar decides
// what is shown, as for every row; what the server's text search cannot
// see (a word that names a handler, say) shows when its page arrives.
void DeskWindow::Search() {
  // Stops the timer, since StartList also calls Search directly and a pending tick would search
  // twice.
  search_timer_->stop();
  const FilterChoice& choice = issues_->choice();
  const QString word = SearchWord(choice.text);
  // Either "me" choice alone is enough to search. For example, with empty text and "assigned to
  // me", the criteria carry an empty text and the handler me_.
  const bool asks = !word.isEmpty() || choice.assigned_to_me || choice.reported_by_me;
  // Skipped when the list is whole, a stored filter is chosen, no project is chosen, or nothing is
  // asked. Any search in flight is dropped.
  if (complete_ || filter_ != 0 || project_ == 0 || !asks) {
    calls_.Drop(kSearch);
    issues_->SetSearchState(QString());
    return;
  }
  // Search is known to be missing: the filter covers the loaded rows and no call is made.
  if (base_.features.search == Support::kNo) {
    issues_->SetSearchState(LacksSearch());
    return;
  }
  SearchCriteria criteria;
  criteria.project = project_;
  criteria.text = word.toStdString();
  if (choice.assigned_to_me) criteria.handler = me_;
  if (choice.reported_by_me) criteria.reporter = me_;
  // The closed status is sent as the status to hide.
  if (choice.not_closed) criteria.hide_status = vocabulary_->ClosedStatus();
  issues_->SetSearchState(tr("searching the server..."));
  const Session session = session_;
  const std::int64_t project = project_;
  calls_.Post<HeaderPage>(
      kSearch,
      [session, criteria] { return SearchHeaders(*session.OpenPort(), session.credentials(), criteria, kSearchLimit); },
      [this, project](Outcome<HeaderPage> outcome) {
        // Ignored when the project changed, a stored filter was chosen, or the list became whole
        // while the search ran.
        if (project != project_ || filter_ != 0 || complete_) return;
        if (outcome.error) {
          if (Unavailable(outcome.error)) {
            base_.features.search = Support::kNo;
            issues_->SetSearchState(LacksSearch());
            SayWhatTheServerLacks();
          } else {
            issues_->SetSearchState(tr("the server's search failed: %1").arg(Text(outcome.error)));
          }
          return;
        }
        base_.features.search = Support::kYes;
        // Counted before the rows are moved into the list.
        const auto found = static_cast<qint64>(outcome.value.rows.size());
        const bool whole = outcome.value.last;
        issues_->AppendPage(std::move(outcome.value.rows));
        // An answer not marked last gets the wording that the rows are only the latest ones found,
        // up to kSearchLimit asked for.
        issues_->SetSearchState(whole ? tr("%1 found by the server's search").arg(found)
                                      : tr("the %1 latest found by the server's search").arg(found));
      });
}

// The note is added and the issue read again in one worker call on one port, so the answer carries
// the issue with its new note.
void DeskWindow::AddNote(const QString& text, bool is_private) {
  if (!shown_) return;
  const std::int64_t id = shown_->id();
  notes_->SetSending(true);
  const Session session = session_;
  const std::string note = text.toStdString();
  calls_.Post<std::shared_ptr<const NS_mantisconnect::IssueData>>(
      kNote,
      [session, id, note, is_private] {
        auto port = session.OpenPort();
        desk::AddNote(*port, session.credentials(), id, note, is_private);
        return LoadIssue(*port, session.credentials(), id);
      },
      [this, id](Outcome<std::shared_ptr<const NS_mantisconnect::IssueData>> outcome) {
        // The notes panel leaves its sending state first, on success and failure alike.
        notes_->SetSending(false);
        if (outcome.error) {
          // The typed text stays in the box for another try.
          ShowFailure(tr("The note was not added to issue %1").arg(id), outcome.error);
          return;
        }
        notes_->NoteStored();
        ShowMessage(QString());
        // The issue is shown only if the user has not moved to another one. The note is stored
        // either way.
        if (id == wanted_issue_) ShowIssue(outcome.value);
      });
}

// Only an UpdateConflict carrying the issue's current state changes the view, and only while that
// issue is still wanted. Any other error leaves the view as it is.
void DeskWindow::ShowConflict(std::int64_t id, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const UpdateConflict& conflict) {
    if (id == wanted_issue_ && conflict.current()) ShowIssue(conflict.current());
  } catch (...) {
  }
}

void DeskWindow::UpdateNote(const NoteEdit& edit) {
  if (!shown_) return;
  const std::int64_t id = shown_->id();
  notes_->SetSending(true);
  const Session session = session_;
  calls_.Post<std::shared_ptr<const NS_mantisconnect::IssueData>>(
      kNote, [session, id, edit] { return EditNote(*session.OpenPort(), session.credentials(), id, edit); },
      [this, id, edit](Outcome<std::shared_ptr<const NS_mantisconnect::IssueData>> outcome) {
        notes_->SetSending(false);
        if (outcome.error) {
          // The edited text stays in the box; after a conflict the notes
          // show what the note holds now.
          ShowFailure(tr("Note %1 was not changed").arg(edit.note), outcome.error);
          ShowConflict(id, outcome.error);
          return;
        }
        // The box is cleared only if the user is still editing the same note. Editing another note
        // meanwhile keeps that text.
        if (notes_->editing() == edit.note) notes_->NoteStored();
        ShowMessage(QString());
        if (id == wanted_issue_) ShowIssue(outcome.value);
      });
}

// The text the user saw is sent with the delete request. A failure such as a conflict is then
// shown through ShowConflict.
void DeskWindow::DeleteNote(std::int64_t note, const std::string& seen_text) {
  if (!shown_) return;
  const std::int64_t id = shown_->id();
  notes_->SetSending(true);
  const Session session = session_;
  calls_.Post<std::shared_ptr<const NS_mantisconnect::IssueData>>(
      kNote,
      [session, id, note, seen_text] {
        return desk::DeleteNote(*session.OpenPort(), session.credentials(), id, note, seen_text);
      },
      [this, id, note](Outcome<std::shared_ptr<const NS_mantisconnect::IssueData>> outcome) {
        notes_->SetSending(false);
        if (outcome.error) {
          ShowFailure(tr("Note %1 was not deleted").arg(note), outcome.error);
          ShowConflict(id, outcome.error);
          return;
        }
        ShowMessage(QString());
        if (id == wanted_issue_) ShowIssue(outcome.value);
      });
}

void DeskWindow::ReportNewIssue() {
  // The dialog is created on first use with this window as its parent, then reused. Each later
  // open keeps what was typed and its choices.
  if (!new_issue_) {
    new_issue_ = new NewIssueDialog(this);
    connect(new_issue_, &NewIssueDialog::reportRequested, this, &DeskWindow::Report);
    connect(new_issue_, &NewIssueDialog::projectChosen, this, &DeskWindow::RequestCategories);
    new_issue_->SetChoices(base_.projects, project_, *vocabulary_);
  }
  new_issue_->show();
  new_issue_->raise();
  new_issue_->activateWindow();
}

void DeskWindow::RequestCategories(std::int64_t project) {
  // The lists already loaded for the current project supply the categories without a call.
  if (lists_ && lists_->project == project) {
    new_issue_->SetCategories(project, lists_->categories);
    return;
  }
  const Session session = session_;
  calls_.Post<std::vector<std::string>>(
      kCategories, [session, project] { return LoadCategories(*session.OpenPort(), session.credentials(), project); },
      [this, project](Outcome<std::vector<std::string>> outcome) {
        if (outcome.error) {
          new_issue_->ShowFailure(tr("The categories could not be read: %1").arg(Text(outcome.error)));
          return;
        }
        new_issue_->SetCategories(project, outcome.value);
      });
}

// The form stays sending until the answer arrives. Stored or ShowFailure then ends it.
void DeskWindow::Report(const NewIssue& issue) {
  new_issue_->SetSending(true);
  const Session session = session_;
  calls_.Post<std::int64_t>(
      kReport, [session, issue] { return ReportIssue(*session.OpenPort(), session.credentials(), issue); },
      [this, issue](Outcome<std::int64_t> outcome) {
        if (outcome.error) {
          // Everything typed stays in the form for another try.
          new_issue_->ShowFailure(tr("The issue was not reported: %1").arg(Text(outcome.error)));
          return;
        }
        const std::int64_t id = outcome.value;
        new_issue_->Stored();
        ShowMessage(tr("Issue %1 was reported.").arg(id));
        // Its row comes with the list read again; its details at once.
        if (issue.project == project_) {
          reselect_ = id;
          StartList();
        }
        RequestIssue(id);
      });
}

void DeskWindow::Apply(const FieldChanges& changes) {
  if (!shown_) return;
  const std::int64_t id = shown_->id();
  // The issue as the user saw it goes to ApplyChanges together with the changes, and the answer
  // checks id against wanted_issue_.
  const std::shared_ptr<const NS_mantisconnect::IssueData> seen = shown_;
  actions_->SetBusy(true);
  const Session session = session_;
  calls_.Post<std::shared_ptr<const NS_mantisconnect::IssueData>>(
      kApply,
      [session, seen, changes] { return ApplyChanges(*session.OpenPort(), session.credentials(), *seen, changes); },
      [this, id, changes](Outcome<std::shared_ptr<const NS_mantisconnect::IssueData>> outcome) {
        actions_->SetBusy(false);
        if (outcome.error) {
          ShowFailure(tr("Issue %1 was not changed").arg(id), outcome.error);
          // After a conflict the details show what the issue holds now, and
          // the choices the user made stay chosen for another look.
          try {
            std::rethrow_exception(outcome.error);
          } catch (const UpdateConflict& conflict) {
            // The fresh state is shown first. Rechoose then puts the user's choices back over it,
            // so reviewing the conflict keeps them.
            if (id == wanted_issue_ && conflict.current()) {
              ShowIssue(conflict.current());
              actions_->Rechoose(changes);
            }
          } catch (...) {
          }
          return;
        }
        ShowMessage(QString());
        if (id == wanted_issue_) ShowIssue(outcome.value);
      });
}

void DeskWindow::Monitor(bool start) {
  // Monitoring needs a known account. With me_ at 0, nothing is sent.
  if (!shown_ || me_ == 0) return;
  const std::int64_t id = shown_->id();
  const std::int64_t me = me_;
  actions_->SetBusy(true);
  const Session session = session_;
  calls_.Post<std::shared_ptr<const NS_mantisconnect::IssueData>>(
      kApply,
      [session, id, me, start] {
        auto port = session.OpenPort();
        SetMonitoring(*port, session.credentials(), id, me, start);
        return LoadIssue(*port, session.credentials(), id);
      },
      [this, id, start](Outcome<std::shared_ptr<const NS_mantisconnect::IssueData>> outcome) {
        actions_->SetBusy(false);
        if (outcome.error) {
          // The failure text follows the direction asked: "not monitored" for start and "still
          // monitored" for stop.
          ShowFailure(start ? tr("Issue %1 is not monitored").arg(id) : tr("Issue %1 is still monitored").arg(id),
                      outcome.error);
          return;
        }
        ShowMessage(QString());
        if (id == wanted_issue_) ShowIssue(outcome.value);
      });
}

void DeskWindow::Attach(const QStringList& paths) {
  if (!shown_ || paths.isEmpty()) return;
  const std::int64_t id = shown_->id();
  std::vector<std::string> files;
  for (const QString& path : paths) files.push_back(path.toStdString());
  // Starts a new transfer control before the text is set. The worker gets its own copy through
  // control.
  StartTransfer(true);
  attachments_->SetTransfer(paths.size() == 1 ? tr("Attaching %1...").arg(QFileInfo(paths.front()).fileName())
                                              : tr("Attaching %1 files...").arg(paths.size()));
  const Session session = session_;
  // This copy keeps this transfer's control even after a later StartTransfer replaces transfer_.
  const auto control = transfer_;
  calls_.Post<std::shared_ptr<const NS_mantisconnect::IssueData>>(
      kTransfer,
      [session, id, files, control] {
        auto port = session.OpenPort();
        AttachFiles(*port, session.credentials(), id, files, *control);
        return LoadIssue(*port, session.credentials(), id);
      },
      [this, id](Outcome<std::shared_ptr<const NS_mantisconnect::IssueData>> outcome) {
        EndTransfer();
        if (outcome.error) {
          ShowFailure(tr("Nothing was attached to issue %1").arg(id), outcome.error);
          return;
        }
        ShowMessage(QString());
        if (id == wanted_issue_) ShowIssue(outcome.value);
      });
}

// Like Attach, it shares the kTransfer target and the progress polling, but it reads no issue
// back. The answer only ends the transfer and reports success or failure.
void DeskWindow::Download(std::int64_t id, const QString& path) {
  StartTransfer(false);
  attachments_->SetTransfer(tr("Downloading to %1...").arg(QFileInfo(path).fileName()));
  const Session session = session_;
  const auto control = transfer_;
  const std::string target = path.toStdString();
  calls_.Post<std::int64_t>(
      kTransfer,
      [session, id, target, control] {
        return DownloadAttachment(*session.OpenPort(), session.credentials(), id, target, *control);
      },
      [this, path](Outcome<std::int64_t> outcome) {
        EndTransfer();
        if (outcome.error) {
          ShowFailure(tr("%1 was not saved").arg(path), outcome.error);
          return;
        }
        ShowMessage(QString());
      });
}

void DeskWindow::StartTransfer(bool sends) {
  // A transfer cancelled before keeps its own control: it ends on its own.
  transfer_ = std::make_shared<soap::CallControl>();
  // Chooses which side of the progress the timer shows.
  transfer_sends_ = sends;
  transfer_timer_->start();
}

// Called by every transfer answer and by CancelTransfer. It stops the polling and releases the
// window's control.
void DeskWindow::EndTransfer() {
  transfer_timer_->stop();
  transfer_.reset();
  attachments_->EndTransfer();
}

void DeskWindow::CancelTransfer() {
  // The call ends on its worker within about a second (no file written,
  // nothing more sent); its answer is dropped here.
  if (transfer_) transfer_->Cancel();
  calls_.Drop(kTransfer);
  EndTransfer();
}

}  // namespace trackdesk::desk
