// The desk: one main window to find, read and act on a project's issues.
// It wires the panels (projects, issue list, details, notes, actions) and
// runs every service call through one CallQueue on one session; the panels
// never call one another.
//
// Each kind of call is a target of the queue ("pages", "lists", "issue",
// ...): choosing another project or issue posts a new request for the same
// target, which makes the older answer stale, and the queue drops it. The
// answers also carry what they were asked for, and the window checks that
// against what is shown before it uses them.
#pragma once

#include <cstdint>
#include <atomic>
#include <memory>

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "common/CallQueue.h"
#include "common/Session.h"
#include "desk/ActionsPanel.h"
#include "desk/DeskActions.h"
#include "desk/IssueVocabulary.h"

class QLabel;
class QFrame;
class QTabWidget;
class QTimer;

namespace trackdesk::desk {

class ActionsPanel;
class AttachmentsPanel;
class DetailsPanel;
class HistoryPanel;
class NewIssueDialog;
class IssueListPanel;
class NotesPanel;
class ProjectTree;

class DeskWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `session` carries the signed-in account; `data` is what signing in read.
  DeskWindow(Session session, SignInData data, QWidget* parent = nullptr);
  ~DeskWindow() override;

  ProjectTree* projects() const noexcept { return projects_; }
  IssueListPanel* issues() const noexcept { return issues_; }
  DetailsPanel* details() const noexcept { return details_; }
  NotesPanel* notes() const noexcept { return notes_; }
  ActionsPanel* actions() const noexcept { return actions_; }

  // Calls out, stale ones included.
  bool busy() const noexcept { return calls_.running() > 0; }
  // Issue pages still to come for the shown list.
  bool loading() const noexcept { return loading_; }
  // Adds a line to the message bar (a notice, not a failure).
  void ShowNotice(const QString& text);
  // What the message bar says ("" when it is hidden).
  QString message() const;
  // The signed-in account's id, 0 while not known.
  std::int64_t me() const noexcept { return me_; }
  // The issue the details show (0: none).
  std::int64_t shownIssue() const noexcept;

  // Issues per page; the first page comes at this size too.
  void SetPageSize(std::int64_t rows) { page_size_ = rows > 0 ? rows : 1; }

  // Chooses project `id` in the tree; false when the tree has no such project.
  bool OpenProject(std::int64_t id);
  // Loads the list again from the first page (F5), keeping the current issue.
  void Reload();
  // Shows issue `id` in the details, selecting it in the list when it is there.
  void OpenIssue(std::int64_t id);
  // Attaches files to the shown issue ("Attach file..." and drops come here).
  void Attach(const QStringList& paths);
  // Saves attachment `id` of the shown issue as `path`.
  void Download(std::int64_t id, const QString& path);
  // Abandons the running transfer: a download writes no file; files of an
  // upload not sent yet are not sent.
  void CancelTransfer();
  void StartTransfer(bool sends);
  void EndTransfer();
  AttachmentsPanel* attachments() const noexcept { return attachments_; }
  HistoryPanel* history() const noexcept { return history_; }
  QTabWidget* tabs() const noexcept { return tabs_; }
  // What the desk knows the server has of the newer operations.
  const ServerFeatures& features() const noexcept { return base_.features; }
  // Opens the form to report a new issue (Ctrl+N, "New issue...").
  void ReportNewIssue();
  // The form, once opened; else null.
  NewIssueDialog* newIssueDialog() const noexcept { return new_issue_; }
  // Deletes own note `note` of the shown issue, unless it changed since it
  // read `seen_text` ("Delete note" asks first, then comes here).
  void DeleteNote(std::int64_t note, const std::string& seen_text);
  // Delay between the last keystroke in the filter and the server's search.
  void SetSearchDelay(int milliseconds);

 private:
  void BuildLayout();
  void ProjectChosen(std::int64_t id);
  void StoredFilterChosen(std::int64_t filter);
  void StartList();
  void RequestPage(std::int64_t page);
  void IssueChosen(std::int64_t id);
  void RequestIssue(std::int64_t id);
  void ShowIssue(const std::shared_ptr<const NS_mantisconnect::IssueData>& issue);
  void RequestHistory();
  void FilterEdited();
  void Search();
  void SayWhatTheServerLacks();
  void AddNote(const QString& text, bool is_private);
  void UpdateNote(const NoteEdit& edit);
  void Report(const NewIssue& issue);
  void RequestCategories(std::int64_t project);
  // Shows an issue the service sent after a conflict, if still wanted.
  void ShowConflict(std::int64_t id, const std::exception_ptr& error);
  void Apply(const FieldChanges& changes);
  void Monitor(bool start);
  void ApplyVocabulary(const ProjectLists* lists);
  void ShowMessage(const QString& text);
  void ShowFailure(const QString& what, const std::exception_ptr& error);

  Session session_;
  SignInData base_;
  CallQueue calls_;
  std::shared_ptr<IssueVocabulary> vocabulary_;

  ProjectTree* projects_ = nullptr;
  IssueListPanel* issues_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  DetailsPanel* details_ = nullptr;
  NotesPanel* notes_ = nullptr;
  ActionsPanel* actions_ = nullptr;
  AttachmentsPanel* attachments_ = nullptr;
  HistoryPanel* history_ = nullptr;
  NewIssueDialog* new_issue_ = nullptr;
  // The lists of the shown project, once read.
  std::shared_ptr<const ProjectLists> lists_;
  QTimer* search_timer_ = nullptr;
  // The file transfer under way: its progress, shown by transfer_timer_,
  // and its "Cancel".
  std::shared_ptr<soap::CallControl> transfer_;
  bool transfer_sends_ = false;
  QTimer* transfer_timer_ = nullptr;
  QFrame* message_bar_ = nullptr;
  QLabel* message_ = nullptr;

  std::int64_t page_size_ = 500;
  std::int64_t project_ = 0;
  std::int64_t filter_ = 0;
  bool loading_ = false;
  // Every page of the shown list is in.
  bool complete_ = false;
  std::int64_t me_ = 0;
  // The issue to select again once its row is back after a reload.
  std::int64_t reselect_ = 0;
  std::int64_t wanted_issue_ = 0;  // the issue whose details were asked for last
  std::shared_ptr<const NS_mantisconnect::IssueData> shown_;
};

}  // namespace trackdesk::desk
