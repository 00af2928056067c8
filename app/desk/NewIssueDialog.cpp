/*
 * Collects a new issue's fields in a form and hands them to its owner through signals; it never
 * sends anything itself. SetChoices fills the project, priority and severity lists and then emits
 * projectChosen. The owner answers that signal with SetCategories. A click on Report emits
 * reportRequested with the collected fields, after which the owner calls SetSending, then
 * ShowFailure or Stored. UpdateButton is called after every change that affects the rule for
 * enabling the Report button.
 */
#include "desk/NewIssueDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trackdesk::desk {

namespace {

// Walks the tree depth-first, so each project is followed directly by its subprojects, indented
// four spaces per level (a grandchild at depth 2 gets 8 spaces). The project id is the item data
// that project() reads back.
void AddProjects(QComboBox* box, const std::vector<ProjectNode>& nodes, int depth) {
  for (const ProjectNode& node : nodes) {
    box->addItem(QString(depth * 4, QChar(' ')) + QString::fromStdString(node.name), QVariant::fromValue<qint64>(node.id));
    AddProjects(box, node.children, depth + 1);
  }
}

// Rebuilds a priority or severity list and keeps the earlier choice by id when it is still
// offered. Otherwise it falls back to the first item, whose id 0 stands for leaving the value to
// the service.
void Fill(QComboBox* box, const NameTable& table) {
  // Read before clear(), which would otherwise lose the current selection.
  const QVariant keep = box->currentData();
  box->clear();
  box->addItem(QObject::tr("(the service's default)"), QVariant::fromValue<qint64>(0));
  for (const NameTable::Entry& entry : table.entries()) box->addItem(entry.name, QVariant::fromValue<qint64>(entry.id));
  const int index = box->findData(keep);
  box->setCurrentIndex(index < 0 ? 0 : index);
}

}  // namespace

NewIssueDialog::NewIssueDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Report a new issue - trackdesk"));
  project_ = new QComboBox(this);
  project_->setAccessibleName(tr("Project"));
  category_ = new QComboBox(this);
  category_->setAccessibleName(tr("Category"));
  summary_ = new QLineEdit(this);
  summary_->setAccessibleName(tr("Summary"));
  summary_->setMinimumWidth(420);
  description_ = new QPlainTextEdit(this);
  description_->setAccessibleName(tr("Description"));
  description_->setTabChangesFocus(true);
  priority_ = new QComboBox(this);
  priority_->setAccessibleName(tr("Priority"));
  severity_ = new QComboBox(this);
  severity_->setAccessibleName(tr("Severity"));

  auto* form = new QFormLayout;
  // Each row's label is the buddy of its field, so the '&' letter in the caption moves focus to
  // that field.
  const auto add = [&](const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  add(tr("&Project (required):"), project_);
  add(tr("&Category:"), category_);
  add(tr("&Summary (required):"), summary_);
  add(tr("&Description:"), description_);
  add(tr("P&riority:"), priority_);
  add(tr("Se&verity:"), severity_);

  // Holds the progress or failure text. It starts hidden, and failure() treats a hidden label as
  // no failure.
  message_ = new QLabel(this);
  message_->setAccessibleName(tr("New issue message"));
  message_->setTextFormat(Qt::PlainText);
  message_->setWordWrap(true);
  message_->hide();

  auto* buttons = new QDialogButtonBox(this);
  report_ = buttons->addButton(tr("&Report issue"), QDialogButtonBox::AcceptRole);
  report_->setAccessibleName(tr("Report issue"));
  auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setAccessibleName(tr("Cancel"));
  report_->setDefault(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(message_);
  layout->addWidget(buttons);
  setTabOrder(project_, category_);
  setTabOrder(category_, summary_);
  setTabOrder(summary_, description_);
  setTabOrder(description_, priority_);
  setTabOrder(priority_, severity_);
  setTabOrder(severity_, report_);
  setTabOrder(report_, cancel);

  connect(summary_, &QLineEdit::textChanged, this, &NewIssueDialog::UpdateButton);
  // A new project makes the old categories meaningless, so they are dropped at once. The project's
  // own categories are requested only when a real project (id not 0) is chosen.
  connect(project_, &QComboBox::currentIndexChanged, this, [this] {
    category_->clear();
    UpdateButton();
    if (project() != 0) emit projectChosen(project());
  });
  // The enabled check is repeated here so that no request is emitted while the button is off.
  connect(report_, &QPushButton::clicked, this, [this] {
    if (report_->isEnabled()) emit reportRequested(issue());
  });
  // Closing only hides: what was typed is there when it opens again.
  connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
  // Starts with Report disabled, since there is no summary yet.
  UpdateButton();
}

void NewIssueDialog::SetChoices(const std::vector<ProjectNode>& projects, std::int64_t current,
                                const IssueVocabulary& vocabulary) {
  // Prefers the project already chosen in the dialog over `current`, so a refresh does not undo
  // the user's choice.
  const std::int64_t keep = project() != 0 ? project() : current;
  {
    // Without the blocker, each clear and each insert would fire currentIndexChanged, clearing the
    // categories and emitting projectChosen once per change. A single emit follows below instead.
    const QSignalBlocker block(project_);
    project_->clear();
    AddProjects(project_, projects, 0);
    const int index = project_->findData(QVariant::fromValue<qint64>(keep));
    // An unknown id selects the first project. On an empty list the combo has no current item, so
    // project() gives 0 and the Report button stays off.
    project_->setCurrentIndex(index < 0 ? 0 : index);
  }
  Fill(priority_, vocabulary.priorities);
  Fill(severity_, vocabulary.severities);
  // The categories are dropped even when the same project stays chosen; the projectChosen emitted
  // below brings them back through SetCategories.
  category_->clear();
  UpdateButton();
  if (project() != 0) emit projectChosen(project());
}

void NewIssueDialog::SetCategories(std::int64_t project, const std::vector<std::string>& categories) {
  // A reply that arrives after the user picked another project is dropped.
  if (project != this->project()) return;
  const QString keep = category_->currentText();
  category_->clear();
  category_->addItem(tr("(none)"), QString());
  for (const std::string& name : categories) category_->addItem(QString::fromStdString(name), QString::fromStdString(name));
  const int index = category_->findText(keep);
  // The earlier category is kept when it is still listed. Otherwise the first real category is
  // chosen, and "(none)" only when the project has none. After a project change the kept text is
  // empty, so the first category is the usual result.
  category_->setCurrentIndex(index < 0 ? (categories.empty() ? 0 : 1) : index);
}

// A missing or empty selection converts to 0, which every caller treats as no project.
std::int64_t NewIssueDialog::project() const { return project_->currentData().toLongLong(); }

NewIssue NewIssueDialog::issue() const {
  NewIssue out;
  out.project = project();
  // "(none)" carries an empty string, so no category is sent.
  out.category = category_->currentData().toString().toStdString();
  // The summary is trimmed, matching the check in UpdateButton; the description is passed as
  // typed.
  out.summary = summary_->text().trimmed().toStdString();
  out.description = description_->toPlainText().toStdString();
  // 0 here means the "(the service's default)" entry was left chosen.
  out.priority = priority_->currentData().toLongLong();
  out.severity = severity_->currentData().toLongLong();
  return out;
}

void NewIssueDialog::SetSending(bool sending) {
  sending_ = sending;
  for (QWidget* field : std::initializer_list<QWidget*>{project_, category_, priority_, severity_}) {
    field->setEnabled(!sending);
  }
  // The text fields become read-only rather than disabled, so their contents stay readable.
  summary_->setReadOnly(sending);
  description_->setReadOnly(sending);
  // Turning sending off leaves the label as it was; ShowFailure or Stored then sets its text.
  if (sending) {
    message_->setText(tr("Reporting..."));
    message_->show();
  }
  UpdateButton();
}

void NewIssueDialog::ShowFailure(const QString& message) {
  SetSending(false);
  message_->setText(message);
  // An empty message hides the label, which failure() then reports as no failure.
  message_->setVisible(!message.isEmpty());
  summary_->setFocus();
}

QString NewIssueDialog::failure() const { return message_->isHidden() ? QString() : message_->text(); }

void NewIssueDialog::Stored() {
  SetSending(false);
  // Only the typed text is cleared; project, category, priority and severity stay chosen for the
  // next issue.
  summary_->clear();
  description_->clear();
  message_->clear();
  message_->hide();
  hide();
}

void NewIssueDialog::UpdateButton() {
  // Both required fields must be present (project id not 0, summary not blank after trimming) and
  // no send may be in progress.
  report_->setEnabled(!sending_ && project() != 0 && !summary_->text().trimmed().isEmpty());
}

}  // namespace trackdesk::desk
