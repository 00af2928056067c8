/*
 * Shows an issue's notes as HTML and lets the user add a note, or edit or delete one of their own,
 * all through a single text box. ShowNotes rebuilds the view and the list of the user's own notes
 * (mine_). EditNote and CancelEdit switch the box between a new note and an edit, keeping the
 * interrupted draft in saved_draft_. An unsent edit is moved into stashed_ when another issue is
 * shown and comes back by ResumeEdit when its issue returns. The owner sends what the signals
 * carry and reports the outcome through SetSending and NoteStored.
 */
#include "desk/NotesPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "desk/DetailsPanel.h"
#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk::desk {

NotesPanel::NotesPanel(QWidget* parent) : QWidget(parent) {
  notes_ = new QTextBrowser(this);
  notes_->setAccessibleName(tr("Notes"));
  notes_->setOpenLinks(false);
  draft_ = new QPlainTextEdit(this);
  draft_->setAccessibleName(tr("New note"));
  draft_->setTabChangesFocus(true);
  draft_->setPlaceholderText(tr("A note to add to the issue"));
  // Caps the box at five lines of the current font plus 12 pixels of margin.
  draft_->setMaximumHeight(draft_->fontMetrics().lineSpacing() * 5 + 12);
  draft_label_ = new QLabel(tr("New n&ote:"), this);
  draft_label_->setBuddy(draft_);
  own_ = new QComboBox(this);
  own_->setAccessibleName(tr("Your notes"));
  own_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  own_->setMinimumContentsLength(16);
  auto* own_label = new QLabel(tr("&Your note:"), this);
  own_label->setBuddy(own_);
  edit_ = new QPushButton(tr("&Edit note"), this);
  edit_->setAccessibleName(tr("Edit note"));
  delete_ = new QPushButton(tr("De&lete note"), this);
  delete_->setAccessibleName(tr("Delete note"));
  cancel_edit_ = new QPushButton(tr("Cancel edi&t"), this);
  cancel_edit_->setAccessibleName(tr("Cancel edit"));
  // Shown only while an edit is in progress; ShowEditing toggles it.
  cancel_edit_->hide();
  private_ = new QCheckBox(tr("&Private"), this);
  private_->setAccessibleName(tr("Private"));
  add_ = new QPushButton(tr("&Add note"), this);
  add_->setAccessibleName(tr("Add note"));

  auto* own_row = new QHBoxLayout;
  own_row->addWidget(own_label);
  own_row->addWidget(own_, 1);
  own_row->addWidget(edit_);
  own_row->addWidget(delete_);
  auto* row = new QHBoxLayout;
  row->addWidget(draft_label_);
  row->addStretch(1);
  row->addWidget(private_);
  row->addWidget(cancel_edit_);
  row->addWidget(add_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(notes_, 1);
  layout->addLayout(own_row);
  layout->addLayout(row);
  layout->addWidget(draft_);
  setTabOrder(notes_, own_);
  setTabOrder(own_, edit_);
  setTabOrder(edit_, delete_);
  setTabOrder(delete_, draft_);
  setTabOrder(draft_, private_);
  setTabOrder(private_, cancel_edit_);
  setTabOrder(cancel_edit_, add_);

  connect(draft_, &QPlainTextEdit::textChanged, this, &NotesPanel::UpdateButton);
  // The same button adds or saves. editing_.note 0 means a new note; otherwise the edit goes out
  // with the text and visibility seen when it began.
  connect(add_, &QPushButton::clicked, this, [this] {
    if (draft().trimmed().isEmpty()) return;
    if (editing_.note == 0) {
      emit addNoteRequested(draft(), draftPrivate());
      return;
    }
    NoteEdit edit = editing_;
    edit.text = draft().toStdString();
    edit.is_private = draftPrivate();
    emit updateNoteRequested(edit);
  });
  // Does nothing when the chosen id is not among the user's notes, since EditNote then returns
  // false.
  connect(edit_, &QPushButton::clicked, this, [this] { EditNote(own_->currentData().toLongLong()); });
  connect(cancel_edit_, &QPushButton::clicked, this, &NotesPanel::CancelEdit);
  connect(delete_, &QPushButton::clicked, this, [this] {
    const std::int64_t id = own_->currentData().toLongLong();
    // The confirmation is asked only when the chosen id is one of the user's notes. The note's
    // shown text goes with the request so the owner can compare it against the stored note.
    for (const Own& own : mine_) {
      if (own.id != id) continue;
      const auto answer = QMessageBox::question(this, tr("Delete note - trackdesk"),
                                                tr("Delete your note %1? It cannot be brought back.").arg(id));
      if (answer == QMessageBox::Yes) emit deleteNoteRequested(id, own.text);
    }
  });
  Clear();
}

void NotesPanel::ShowNotes(const NS_mantisconnect::IssueData& issue, std::int64_t me) {
  // An edit belongs to its issue: showing another one puts it aside until
  // that issue shows again.
  if (issue.id() != issue_) StashEdit();
  // Read after StashEdit, which leaves issue_ unchanged, so it still compares the old issue with
  // the new one.
  const bool arrived = issue.id() != issue_;
  issue_ = issue.id();
  have_issue_ = true;
  mine_.clear();
  // Taken before clear(), so the same own note can be chosen again after the rebuild.
  const QVariant chosen = own_->currentData();
  own_->clear();
  QString html;
  int count = 0;
  for (const auto* note : issue.notes()) {
    if (!note) continue;
    ++count;
    // A note is marked private only when it has a view state whose id equals 50.
    const bool is_private = note->view_state() && note->view_state()->id() == 50;
    // With `me` 0 no note counts as the user's own, so editing and deleting stay off.
    if (me != 0 && note->reporter() && note->reporter()->id() == me) {
      mine_.push_back(Own{note->id(), note->text(), is_private});
      QString first = QString::fromStdString(note->text()).section(QChar('\n'), 0, 0);
      // The combo shows the first line only, cut to 40 characters: a 50-character line becomes its
      // first 39 characters plus an ellipsis.
      if (first.size() > 40) first = first.left(39) + QChar(0x2026);
      own_->addItem(tr("note %1: %2").arg(note->id()).arg(first), QVariant::fromValue<qint64>(note->id()));
    }
    QString who = note->reporter() ? QString::fromStdString(note->reporter()->name()).toHtmlEscaped() : QString();
    // The three-argument arg fills %1 to %3 in one pass; the next two calls fill %4 with the note
    // id and %5 with the escaped text. The reporter name and the text are escaped before they go
    // into the HTML.
    html += QStringLiteral("<p><b>%1</b> &middot; %2%3 &middot; note %4</p><p style=\"white-space: pre-wrap\">%5</p><hr/>")
                .arg(who, DateText(note->date_submitted()),
                     is_private ? QStringLiteral(" &middot; <i>private</i>") : QString())
                .arg(note->id())
                .arg(QString::fromStdString(note->text()).toHtmlEscaped());
  }
  if (count == 0) html = tr("<p>No notes.</p>");
  notes_->setHtml(html);
  const int index = own_->findData(chosen);
  if (index >= 0) own_->setCurrentIndex(index);
  // A stashed edit is taken up again only when the issue has just arrived, not on a refresh of the
  // same issue.
  if (arrived) ResumeEdit();
  UpdateButton();
}

void NotesPanel::Clear() {
  // Stashes first, while issue_ still names the issue, so the edit can resume when that issue
  // returns.
  StashEdit();
  issue_ = 0;
  mine_.clear();
  own_->clear();
  have_issue_ = false;
  notes_->setPlainText(QString());
  UpdateButton();
}

void NotesPanel::SetSending(bool sending) {
  sending_ = sending;
  draft_->setReadOnly(sending);
  UpdateButton();
}

void NotesPanel::NoteStored() {
  // A stored note makes any stashed edit of this issue obsolete.
  stashed_.erase(issue_);
  const bool was_editing = editing_.note != 0;
  if (was_editing) {
    // Back to the draft the edit interrupted.
    editing_ = NoteEdit{};
    draft_->setPlainText(saved_draft_);
    private_->setChecked(saved_private_);
  } else {
    draft_->clear();
    private_->setChecked(false);
  }
  ShowEditing();
}

bool NotesPanel::EditNote(std::int64_t note) {
  for (const Own& own : mine_) {
    if (own.id != note) continue;
    // The draft is saved only when going from a new note into an edit. Switching from one edit to
    // another keeps the original draft to return to.
    if (editing_.note == 0) {
      saved_draft_ = draft_->toPlainText();
      saved_private_ = private_->isChecked();
    }
    // The text and visibility start equal to what the note held when shown; the two seen fields
    // keep that state for the owner's check.
    editing_ = NoteEdit{own.id, own.text, own.is_private, own.text, own.is_private};
    draft_->setPlainText(QString::fromStdString(own.text));
    private_->setChecked(own.is_private);
    ShowEditing();
    draft_->setFocus();
    return true;
  }
  return false;
}

void NotesPanel::StashEdit() {
  // Does nothing when no edit is in progress or no issue is shown.
  if (editing_.note == 0 || issue_ == 0) return;
  NoteEdit typed = editing_;
  typed.text = draft().toStdString();
  typed.is_private = draftPrivate();
  stashed_[issue_] = typed;
  // Puts the saved new-note draft back in the box, so that draft carries over to the next issue.
  CancelEdit();
}

void NotesPanel::ResumeEdit() {
  const auto stashed = stashed_.find(issue_);
  if (stashed == stashed_.end()) return;
  const NoteEdit typed = stashed->second;
  stashed_.erase(stashed);
  // The box's current content becomes the draft to return to once this edit ends.
  saved_draft_ = draft_->toPlainText();
  saved_private_ = private_->isChecked();
  // What the note held when the edit began stays the test for a change
  // made by someone else meanwhile, even if it is gone now.
  editing_ = typed;
  draft_->setPlainText(QString::fromStdString(typed.text));
  private_->setChecked(typed.is_private);
  const int index = own_->findData(QVariant::fromValue<qint64>(typed.note));
  if (index >= 0) own_->setCurrentIndex(index);
  ShowEditing();
}

void NotesPanel::CancelEdit() {
  if (editing_.note == 0) return;
  editing_ = NoteEdit{};
  draft_->setPlainText(saved_draft_);
  private_->setChecked(saved_private_);
  ShowEditing();
}

void NotesPanel::ShowEditing() {
  const bool editing = editing_.note != 0;
  // The '&o' mnemonic stays the same in both texts, so the same key always reaches the box.
  draft_label_->setText(editing ? tr("Editing n&ote %1:").arg(editing_.note) : tr("New n&ote:"));
  draft_->setAccessibleName(editing ? tr("Note text") : tr("New note"));
  add_->setText(editing ? tr("&Save note") : tr("&Add note"));
  add_->setAccessibleName(editing ? tr("Save note") : tr("Add note"));
  cancel_edit_->setVisible(editing);
  UpdateButton();
}

QString NotesPanel::draft() const { return draft_->toPlainText(); }
bool NotesPanel::draftPrivate() const { return private_->isChecked(); }

void NotesPanel::UpdateButton() {
  add_->setEnabled(have_issue_ && !sending_ && !draft().trimmed().isEmpty());
  own_->setEnabled(!mine_.empty() && !sending_);
  edit_->setEnabled(!mine_.empty() && !sending_);
  // Deleting is off during an edit, so the edited note cannot be deleted from under the box.
  delete_->setEnabled(!mine_.empty() && !sending_ && editing_.note == 0);
  // Cancelling an edit is blocked only while a note is being sent.
  cancel_edit_->setEnabled(!sending_);
}

}  // namespace trackdesk::desk
