/*
 * Turns an issue's change log into rows of a four-column tree, naming ids where the vocabulary
 * knows them. DescribeHistory maps each entry's event code to a "what" and "change" pair: field
 * changes go through FieldTitle and Value, note events through NoteRef, and any other code keeps
 * the raw values. HistoryPanel::ShowHistory clears the tree, describes every entry in order with
 * its local time and user, and shows a message only when there are no entries. A label above the
 * tree carries messages and hides itself when it is empty.
 */
#include "desk/HistoryPanel.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace trackdesk::desk {

namespace {

// The service's event codes.
enum Event : std::int64_t {
  // Only these codes get their own wording; any other code, including those in the gaps, takes the
  // generic path at the end of DescribeHistory.
  kFieldChanged = 0,
  kIssueCreated = 1,
  kNoteAdded = 2,
  kNoteEdited = 3,
  kNoteDeleted = 4,
  kFileAdded = 9,
  kFileDeleted = 10,
  kMonitorAdded = 12,
  kMonitorRemoved = 13,
  kRelationshipAdded = 18,
  kRelationshipDeleted = 19,
  kTagAttached = 25,
  kTagDetached = 26,
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A raw value of `field` by its name where the desk knows the list it
// comes from; else as the service sent it.
QString Value(const std::string& field, const std::string& raw, const IssueVocabulary& vocabulary) {
  // An empty raw value reads "(none)"; a non-numeric one is shown as sent, and so is a numeric one
  // of a field with no known list.
  if (raw.empty()) return QObject::tr("(none)");
  bool ok = false;
  const std::int64_t id = QString::fromStdString(raw).toLongLong(&ok);
  if (!ok) return Text(raw);
  const NameTable* table = nullptr;
  if (field == "status") table = &vocabulary.statuses;
  if (field == "resolution") table = &vocabulary.resolutions;
  if (field == "priority") table = &vocabulary.priorities;
  if (field == "severity") table = &vocabulary.severities;
  // Handler and reporter ids use the user table, and 0 reads "nobody"; for example, handler_id "0"
  // → "4" becomes "nobody → " followed by user 4's name.
  if (field == "handler_id" || field == "reporter_id") {
    if (id == 0) return QObject::tr("nobody");
    table = &vocabulary.users;
  }
  return table ? table->Name(id) : Text(raw);
}

QString FieldTitle(const std::string& field) {
  if (field == "handler_id") return QObject::tr("Handler");
  if (field == "reporter_id") return QObject::tr("Reporter");
  // Other fields are shown by their raw name with underscores made spaces and the first letter
  // raised, so "target_version" becomes "Target version".
  QString title = Text(field);
  title.replace(QChar('_'), QChar(' '));
  if (!title.isEmpty()) title[0] = title[0].toUpper();
  return title;
}

// "0000007" -> "note 7".
QString NoteRef(const std::string& raw) {
  bool ok = false;
  // Parsing as a number drops the leading zeros; text that is not a number is shown unchanged.
  const qint64 id = QString::fromStdString(raw).toLongLong(&ok);
  return ok ? QObject::tr("note %1").arg(id) : Text(raw);
}

}  // namespace

HistoryText DescribeHistory(const HistoryEntry& entry, const IssueVocabulary& vocabulary) {
  const QString arrow = QStringLiteral(" \u2192 ");
  switch (entry.type) {
    case kFieldChanged:
      return {FieldTitle(entry.field), Value(entry.field, entry.old_value, vocabulary) + arrow +
                                           Value(entry.field, entry.new_value, vocabulary)};
    case kIssueCreated: return {QObject::tr("New issue"), QString()};
    case kNoteAdded: return {QObject::tr("Note added"), NoteRef(entry.new_value)};
    case kNoteEdited: return {QObject::tr("Note edited"), NoteRef(entry.new_value)};
    case kNoteDeleted: return {QObject::tr("Note deleted"), NoteRef(entry.old_value)};
    case kFileAdded: return {QObject::tr("File added"), Text(entry.new_value)};
    case kFileDeleted: return {QObject::tr("File deleted"), Text(entry.old_value)};
    // Monitor events carry a user id, so they borrow the handler route to get a user's name, or
    // "nobody" for 0.
    case kMonitorAdded: return {QObject::tr("Monitor added"), Value("handler_id", entry.new_value, vocabulary)};
    case kMonitorRemoved: return {QObject::tr("Monitor removed"), Value("handler_id", entry.old_value, vocabulary)};
    case kRelationshipAdded: return {QObject::tr("Relationship added"), QObject::tr("issue %1").arg(Text(entry.new_value))};
    case kRelationshipDeleted:
      // This case also reads the relationship's target from new_value.
      return {QObject::tr("Relationship deleted"), QObject::tr("issue %1").arg(Text(entry.new_value))};
    case kTagAttached: return {QObject::tr("Tag attached"), Text(entry.new_value)};
    case kTagDetached: return {QObject::tr("Tag detached"), Text(entry.old_value)};
    default: break;
  }
  // An event this desk does not know: what the service sent, nothing dropped.
  QString change = Text(entry.old_value);
  // Old and new are joined by the arrow only when both are present; type 7 on field "x" with old
  // "a" and new "b" gives "Event 7 (X)" and "a → b".
  if (!entry.new_value.empty()) change += (change.isEmpty() ? QString() : arrow) + Text(entry.new_value);
  QString what = QObject::tr("Event %1").arg(entry.type);
  if (!entry.field.empty()) what += QStringLiteral(" (%1)").arg(FieldTitle(entry.field));
  return {what, change};
}

HistoryPanel::HistoryPanel(QWidget* parent) : QWidget(parent) {
  message_ = new QLabel(this);
  message_->setAccessibleName(tr("History message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->hide();

  view_ = new QTreeWidget(this);
  view_->setAccessibleName(tr("History"));
  view_->setRootIsDecorated(false);
  view_->setUniformRowHeights(true);
  view_->setAlternatingRowColors(true);
  view_->setHeaderLabels({tr("When"), tr("Who"), tr("What"), tr("Change")});
  view_->header()->setStretchLastSection(true);
  const int digit = view_->fontMetrics().horizontalAdvance(QChar('0'));
  // Widths are counted in digit widths: 17 digits fit the 16-character "yyyy-MM-dd HH:mm" stamp,
  // and the last column stretches.
  view_->header()->resizeSection(0, 17 * digit);
  view_->header()->resizeSection(1, 12 * digit);
  view_->header()->resizeSection(2, 18 * digit);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(message_);
  layout->addWidget(view_, 1);
}

void HistoryPanel::ShowHistory(std::int64_t issue, const std::vector<HistoryEntry>& entries,
                               const IssueVocabulary& vocabulary) {
  issue_ = issue;
  view_->clear();
  // The items are collected first and added in one call rather than inserted one at a time.
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(entries.size()));
  const QLocale locale;
  for (const HistoryEntry& entry : entries) {
    const HistoryText text = DescribeHistory(entry, vocabulary);
    // entry.date is read as Unix seconds and shown in local time, in the order the entries arrive.
    const QString when = locale.toString(QDateTime::fromSecsSinceEpoch(entry.date).toLocalTime(),
                                         QStringLiteral("yyyy-MM-dd HH:mm"));
    items.append(new QTreeWidgetItem({when, Text(entry.user_name), text.what, text.change}));
  }
  view_->addTopLevelItems(items);
  // The empty-log line replaces the tree's content; with entries, the message is cleared and
  // hidden.
  ShowMessage(entries.empty() ? tr("Issue %1 has no recorded changes.").arg(issue) : QString());
  issue_ = issue;
}

void HistoryPanel::ShowMessage(const QString& text) {
  message_->setText(text);
  // An empty text hides the label, so message() returns "" and the tree takes all the space.
  message_->setVisible(!text.isEmpty());
}

void HistoryPanel::Clear() {
  issue_ = 0;
  view_->clear();
  ShowMessage(QString());
}

// A hidden label counts as no message, even if it still holds old text.
QString HistoryPanel::message() const { return message_->isHidden() ? QString() : message_->text(); }

}  // namespace trackdesk::desk
