// The main window: the service version, the status and resolution lists,
// the "Update" command that sets an issue's status and resolution, and two
// status lines that show the issue in the id box and what the last action
// did.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include <QWidget>

#include "common/BusyCursor.h"
#include "common/CallQueue.h"
#include "common/Session.h"
#include "form/FormActions.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace trackdesk {

class ElidedLabel;

// Thrown by the TForm1 constructor when the user cancels the start-up.
class StartupCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Start-up cancelled"; }
};

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the controls, then asks the service for its version and for the
  // status and resolution lists under the session's lookup account, and
  // returns once they have answered; when that takes a while, a progress box
  // shows meanwhile. Throws whatever the session's port factory or the
  // service throws, or StartupCancelled; the window is then unusable and
  // must not be shown. The session makes one port while the window is built
  // and one per update or look-up, each time on a worker thread, and the
  // port is dropped when the action ends.
  explicit TForm1(Session session, QWidget* parent = nullptr);
  // The same with the session of the process environment and `factory`
  // (when empty, ports on the configured endpoint).
  explicit TForm1(QWidget* parent = nullptr, PortFactory factory = {});
  ~TForm1() override;

  // The controls, owned by the window.
  QLineEdit* Edit1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QLabel* Label1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLabel* Label4 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  // Under the group box: the issue named in Edit2 at a glance, and what the
  // last "Update" did.
  ElidedLabel* IssueLine = nullptr;
  ElidedLabel* StatusLine = nullptr;

  // True while a call of the window runs or a look-up waits for its turn.
  bool busy() const noexcept;

  // How long typing in Edit2 must pause before the issue is looked up.
  static constexpr int kTypingPauseMs = 700;

 public slots:
  // "Update": gives the issue named in Edit2, under the account in Edit3
  // and Edit4, the selected status and resolution and reads it again, on a
  // worker thread. When IssueLine shows that issue, nothing is sent if it
  // has changed since it was read: StatusLine says so and IssueLine shows
  // it as it is now. Says in StatusLine what happened; a failure is shown
  // in a message box. A look-up still running is abandoned; a click while
  // an update runs is ignored. Nothing leaves this slot.
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildLayout();
  void LoadStartupData();
  void FillLists(const StartupData& data);
  void FitComboBox(QComboBox* combo);
  void PlaceStatusLines();
  int StatusLineWidth() const;
  void StartUpdate();
  // Looks up the issue in Edit2 now, or after the running call. With
  // `again` false, the issue last asked for is not asked for again.
  void RequestLookup(bool again);
  void StartLookup(bool again);
  // Starts the look-up that waited for the last call, if any.
  void StartWaitingLookup();
  void CallStarted();
  // Shows `issue` in IssueLine; an update of it checks against it.
  void Show(const IssueGlance& issue);
  void FitMemoFocus();

  Session session_;
  CallQueue calls_;
  QTimer* typing_pause_ = nullptr;
  std::optional<BusyCursor> busy_cursor_;
  bool lookup_waiting_ = false;
  bool lookup_waiting_again_ = false;
  // The issue last asked for by a look-up or an update; 0 for none.
  std::int64_t asked_issue_ = 0;
  bool shown_before_ = false;
  // The issue IssueLine shows, as it was read; empty when it shows none.
  IssueGlance shown_;
  // The issue Edit2 names, 0 for none; the lists' choices are for it.
  std::int64_t named_issue_ = 0;
};

}  // namespace trackdesk
