#include "desk/NotesPanel.h"

#include <QCheckBox>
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
  draft_->setMaximumHeight(draft_->fontMetrics().lineSpacing() * 5 + 12);
  auto* draft_label = new QLabel(tr("New n&ote:"), this);
  draft_label->setBuddy(draft_);
  private_ = new QCheckBox(tr("&Private"), this);
  private_->setAccessibleName(tr("Private"));
  add_ = new QPushButton(tr("&Add note"), this);
  add_->setAccessibleName(tr("Add note"));

  auto* row = new QHBoxLayout;
  row->addWidget(draft_label);
  row->addStretch(1);
  row->addWidget(private_);
  row->addWidget(add_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(notes_, 1);
  layout->addLayout(row);
  layout->addWidget(draft_);
  setTabOrder(notes_, draft_);
  setTabOrder(draft_, private_);
  setTabOrder(private_, add_);

  connect(draft_, &QPlainTextEdit::textChanged, this, &NotesPanel::UpdateButton);
  connect(add_, &QPushButton::clicked, this, [this] {
    if (!draft().trimmed().isEmpty()) emit addNoteRequested(draft(), draftPrivate());
  });
  Clear();
}

void NotesPanel::ShowNotes(const NS_mantisconnect::IssueData& issue) {
  have_issue_ = true;
  QString html;
  int count = 0;
  for (const auto* note : issue.notes()) {
    if (!note) continue;
    ++count;
    const bool is_private = note->view_state() && note->view_state()->id() == 50;
    QString who = note->reporter() ? QString::fromStdString(note->reporter()->name()).toHtmlEscaped() : QString();
    html += QStringLiteral("<p><b>%1</b> &middot; %2%3 &middot; note %4</p><p style=\"white-space: pre-wrap\">%5</p><hr/>")
                .arg(who, DateText(note->date_submitted()),
                     is_private ? QStringLiteral(" &middot; <i>private</i>") : QString())
                .arg(note->id())
                .arg(QString::fromStdString(note->text()).toHtmlEscaped());
  }
  if (count == 0) html = tr("<p>No notes.</p>");
  notes_->setHtml(html);
  UpdateButton();
}

void NotesPanel::Clear() {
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
  draft_->clear();
  private_->setChecked(false);
}

QString NotesPanel::draft() const { return draft_->toPlainText(); }
bool NotesPanel::draftPrivate() const { return private_->isChecked(); }

void NotesPanel::UpdateButton() {
  add_->setEnabled(have_issue_ && !sending_ && !draft().trimmed().isEmpty());
}

}  // namespace trackdesk::desk
