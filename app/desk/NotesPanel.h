// The notes of the selected issue (accessible name "Notes": author, date,
// a private marker, the text) and a box to add one (accessible name "New
// note", a "Private" toggle, "Add note"). What is typed stays in the box
// until the service has stored it.
#pragma once

#include <cstdint>

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace NS_mantisconnect {
class IssueData;
}

namespace trackdesk::desk {

class NotesPanel : public QWidget {
  Q_OBJECT

 public:
  explicit NotesPanel(QWidget* parent = nullptr);

  void ShowNotes(const NS_mantisconnect::IssueData& issue);
  void Clear();
  // While a note is being sent, the box is read-only and the button off.
  void SetSending(bool sending);
  // The note was stored: empties the box.
  void NoteStored();

  QString draft() const;
  bool draftPrivate() const;
  QTextBrowser* notesView() const noexcept { return notes_; }
  QPlainTextEdit* draftEdit() const noexcept { return draft_; }
  QPushButton* addButton() const noexcept { return add_; }

 signals:
  void addNoteRequested(const QString& text, bool is_private);

 private:
  void UpdateButton();

  QTextBrowser* notes_;
  QPlainTextEdit* draft_;
  QCheckBox* private_;
  QPushButton* add_;
  bool sending_ = false;
  bool have_issue_ = false;
};

}  // namespace trackdesk::desk
