// The notes of the selected issue (accessible name "Notes": author, date,
// a private marker, the text) and a box to add one (accessible name "New
// note", a "Private" toggle, "Add note"). The signed-in account's own notes
// can be chosen ("Your notes") to edit in the same box ("Save note",
// "Cancel edit") or to delete. What is typed stays in the box until the
// service has stored it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace NS_mantisconnect {
class IssueData;
}

namespace trackdesk::desk {

// An edit of an own note: the new text and visibility, and what the note
// held when it was shown (an edit is not sent over someone else's change).
struct NoteEdit {
  std::int64_t note = 0;
  std::string text;
  bool is_private = false;
  std::string seen_text;
  bool seen_private = false;
};

class NotesPanel : public QWidget {
  Q_OBJECT

 public:
  explicit NotesPanel(QWidget* parent = nullptr);

  // `me` (0: not known) decides which notes are the user's own.
  void ShowNotes(const NS_mantisconnect::IssueData& issue, std::int64_t me = 0);
  void Clear();
  // While a note is being sent, the box is read-only and the button off.
  void SetSending(bool sending);
  // The note was stored (added or edited): empties the box.
  void NoteStored();
  // Starts editing own note `note` in the box; false when it is not one.
  bool EditNote(std::int64_t note);
  // Leaves the edit; the box gets back what it held before.
  void CancelEdit();
  // The note being edited (0: none).
  std::int64_t editing() const noexcept { return editing_.note; }

  QString draft() const;
  bool draftPrivate() const;
  QTextBrowser* notesView() const noexcept { return notes_; }
  QPlainTextEdit* draftEdit() const noexcept { return draft_; }
  QPushButton* addButton() const noexcept { return add_; }
  QComboBox* ownNotes() const noexcept { return own_; }
  QPushButton* editButton() const noexcept { return edit_; }
  QPushButton* deleteButton() const noexcept { return delete_; }

 signals:
  void addNoteRequested(const QString& text, bool is_private);
  void updateNoteRequested(const trackdesk::desk::NoteEdit& edit);
  // `seen_text`: the note as it was shown.
  void deleteNoteRequested(std::int64_t note, const std::string& seen_text);

 private:
  void UpdateButton();
  void ShowEditing();
  // Keeps an unsent edit of the shown issue aside / takes it up again.
  void StashEdit();
  void ResumeEdit();

  QTextBrowser* notes_;
  QPlainTextEdit* draft_;
  QCheckBox* private_;
  QPushButton* add_;
  QLabel* draft_label_;
  QComboBox* own_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* cancel_edit_;
  struct Own {
    std::int64_t id = 0;
    std::string text;
    bool is_private = false;
  };
  std::vector<Own> mine_;
  NoteEdit editing_;
  std::int64_t issue_ = 0;
  // Unsent edits of issues not shown now, by issue.
  std::map<std::int64_t, NoteEdit> stashed_;
  // What the box held before an edit began.
  QString saved_draft_;
  bool saved_private_ = false;
  bool sending_ = false;
  bool have_issue_ = false;
};

}  // namespace trackdesk::desk
