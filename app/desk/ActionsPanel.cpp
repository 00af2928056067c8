/*
 * Builds a form of seven combo boxes plus Apply and Monitor buttons, and tracks which boxes differ
 * from the shown issue. SetLists fills the choices. ShowIssue selects the issue's values and
 * stores each as the box's "original" property. Changes compares current data against that
 * property to build a FieldChanges. After each of these calls, UpdateButtons recomputes the
 * changed-fields label and every enabled state from have_issue_, busy_, monitoring_ and me_.
 */
#include "desk/ActionsPanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk::desk {

namespace {

// These are indexed by the Field enum, so their order must match kStatus through kTargetVersion.
const char* const kCaptions[ActionsPanel::kFieldCount] = {"&Status:",   "Re&solution:", "&Handler:",
                                                          "Pr&iority:", "Se&verity:",   "Ca&tegory:",
                                                          "Tar&get version:"};

// Item data holds the id as qint64, which Changes reads back with toLongLong and Choose and
// Rechoose match with findData.
void Fill(QComboBox* box, const NameTable& table) {
  box->clear();
  for (const NameTable::Entry& entry : table.entries()) box->addItem(entry.name, QVariant::fromValue<qint64>(entry.id));
}

void Fill(QComboBox* box, const std::vector<std::string>& names) {
  box->clear();
  // Text lists start with an empty item whose data is an empty string, so an issue with no
  // category or version matches it instead of adding an entry.
  box->addItem(QString(), QString());  // none
  for (const std::string& name : names) box->addItem(QString::fromStdString(name), QString::fromStdString(name));
}

}  // namespace

ActionsPanel::ActionsPanel(QWidget* parent) : QWidget(parent) {
  auto* form = new QFormLayout;
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  for (int i = 0; i < kFieldCount; ++i) {
    auto* box = new QComboBox(this);
    QString caption = QString::fromLatin1(kCaptions[i]);
    // For example, "Re&solution:" becomes "Resolution". UpdateButtons joins these names into the
    // changed label.
    box->setAccessibleName(caption.remove(QChar('&')).chopped(1));
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    // The caption is rebuilt from kCaptions because remove() above changed it in place. The label
    // keeps the '&' so its mnemonic focuses the buddy box.
    auto* label = new QLabel(QString::fromLatin1(kCaptions[i]), this);
    label->setBuddy(box);
    form->addRow(label, box);
    fields_.push_back(box);
    connect(box, &QComboBox::currentIndexChanged, this, &ActionsPanel::UpdateButtons);
  }
  apply_ = new QPushButton(tr("Appl&y"), this);
  apply_->setAccessibleName(tr("Apply"));
  changed_ = new QLabel(this);
  changed_->setAccessibleName(tr("Changed fields"));
  changed_->setWordWrap(true);
  monitor_ = new QPushButton(tr("&Monitor"), this);
  monitor_->setAccessibleName(tr("Monitor"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addWidget(apply_);
  layout->addWidget(changed_);
  layout->addStretch(1);
  layout->addWidget(monitor_);
  // Tab order follows the Field enum, then Apply, then Monitor.
  for (std::size_t i = 1; i < fields_.size(); ++i) setTabOrder(fields_[i - 1], fields_[i]);
  setTabOrder(fields_.back(), apply_);
  setTabOrder(apply_, monitor_);

  connect(apply_, &QPushButton::clicked, this, [this] {
    const FieldChanges changes = Changes();
    if (!changes.empty()) emit applyRequested(changes);
  });
  // This asks for the opposite of the current state; monitoring_ itself changes only on the next
  // ShowIssue.
  connect(monitor_, &QPushButton::clicked, this, [this] { emit monitorRequested(!monitoring_); });
  Clear();
}

void ActionsPanel::SetLists(const IssueVocabulary& vocabulary, const std::vector<std::string>& categories,
                            const std::vector<std::string>& versions) {
  // One blocker per field keeps clear() and addItem from firing currentIndexChanged while the
  // lists are rebuilt.
  const QSignalBlocker quiet[] = {QSignalBlocker(fields_[0]), QSignalBlocker(fields_[1]), QSignalBlocker(fields_[2]),
                                  QSignalBlocker(fields_[3]), QSignalBlocker(fields_[4]), QSignalBlocker(fields_[5]),
                                  QSignalBlocker(fields_[6])};
  Fill(fields_[kStatus], vocabulary.statuses);
  Fill(fields_[kResolution], vocabulary.resolutions);
  Fill(fields_[kPriority], vocabulary.priorities);
  Fill(fields_[kSeverity], vocabulary.severities);
  QComboBox* handler = fields_[kHandler];
  handler->clear();
  // The "(nobody)" entry has id 0, the same value ShowIssue uses for an issue with no handler.
  handler->addItem(tr("(nobody)"), QVariant::fromValue<qint64>(0));
  for (const NameTable::Entry& user : vocabulary.users.entries()) {
    handler->addItem(user.name, QVariant::fromValue<qint64>(user.id));
  }
  Fill(fields_[kCategory], categories);
  Fill(fields_[kTargetVersion], versions);
  // New lists drop the shown issue, so ShowIssue has to be called again afterwards.
  Clear();
}

void ActionsPanel::Choose(QComboBox* box, const QVariant& value, const QString& text) {
  int index = box->findData(value);
  if (index < 0) {
    // A value the lists do not have (an account that left the project):
    // shown as it is, and kept unless the user picks another.
    box->addItem(text, value);
    index = box->count() - 1;
  }
  // This value becomes the baseline that Changes and UpdateButtons compare against.
  box->setProperty("original", value);
  box->setCurrentIndex(index);
}

void ActionsPanel::ShowIssue(const NS_mantisconnect::IssueData& issue, std::int64_t me) {
  // A missing reference maps to id 0. For any list without an entry of id 0, Choose then appends
  // an item with empty text.
  const auto ref = [](const NS_mantisconnect::ObjectRef* r) { return QVariant::fromValue<qint64>(r ? r->id() : 0); };
  const auto name = [](const NS_mantisconnect::ObjectRef* r) {
    return r ? QString::fromStdString(r->name()) : QString();
  };
  {
    // Signals stay blocked while every field is chosen, so UpdateButtons runs once at the end. The
    // blockers are released when this scope closes.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QComboBox* box : fields_) quiet.push_back(std::make_unique<QSignalBlocker>(box));
    Choose(fields_[kStatus], ref(issue.status()), name(issue.status()));
    Choose(fields_[kResolution], ref(issue.resolution()), name(issue.resolution()));
    Choose(fields_[kPriority], ref(issue.priority()), name(issue.priority()));
    Choose(fields_[kSeverity], ref(issue.severity()), name(issue.severity()));
    const auto* handler = issue.handler();
    Choose(fields_[kHandler], QVariant::fromValue<qint64>(handler ? handler->id() : 0),
           handler ? QString::fromStdString(handler->name()) : QString());
    Choose(fields_[kCategory], QString::fromStdString(issue.category()), QString::fromStdString(issue.category()));
    Choose(fields_[kTargetVersion], QString::fromStdString(issue.target_version()),
           QString::fromStdString(issue.target_version()));
  }
  me_ = me;
  monitoring_ = false;
  // This is true when any non-null monitor's id equals me. When me is 0 it stays false.
  for (const auto* account : issue.monitors()) monitoring_ = monitoring_ || (account && me != 0 && account->id() == me);
  have_issue_ = true;
  UpdateButtons();
}

void ActionsPanel::Clear() {
  have_issue_ = false;
  for (QComboBox* box : fields_) {
    const QSignalBlocker quiet(box);
    // Index -1 shows no selection, and Changes and UpdateButtons ignore a box at -1. The original
    // property is reset to an invalid QVariant.
    box->setCurrentIndex(-1);
    box->setProperty("original", QVariant());
  }
  UpdateButtons();
}

void ActionsPanel::Rechoose(const FieldChanges& changes) {
  const auto pick = [this](int f, const QVariant& value) {
    QComboBox* box = fields_[static_cast<std::size_t>(f)];
    const int index = box->findData(value);
    // A value the list no longer holds is skipped silently, leaving the box on its current choice.
    if (index >= 0) box->setCurrentIndex(index);
  };
  const auto id = [](std::int64_t v) { return QVariant::fromValue<qint64>(v); };
  if (changes.status) pick(kStatus, id(*changes.status));
  if (changes.resolution) pick(kResolution, id(*changes.resolution));
  if (changes.handler) pick(kHandler, id(*changes.handler));
  if (changes.priority) pick(kPriority, id(*changes.priority));
  if (changes.severity) pick(kSeverity, id(*changes.severity));
  if (changes.category) pick(kCategory, QString::fromStdString(*changes.category));
  if (changes.target_version) pick(kTargetVersion, QString::fromStdString(*changes.target_version));
  UpdateButtons();
}

void ActionsPanel::SetBusy(bool busy) {
  busy_ = busy;
  UpdateButtons();
}

FieldChanges ActionsPanel::Changes() const {
  FieldChanges changes;
  if (!have_issue_) return changes;
  const auto changed = [](const QComboBox* box) {
    // A box counts as changed when something is selected and its data differs from the baseline.
    // Picking the issue's own value back counts as unchanged.
    return box->currentIndex() >= 0 && box->currentData() != box->property("original");
  };
  const auto id = [&](int f) { return fields_[static_cast<std::size_t>(f)]->currentData().toLongLong(); };
  // For category and version, choosing the empty item yields an empty-string change.
  const auto text = [&](int f) { return fields_[static_cast<std::size_t>(f)]->currentData().toString().toStdString(); };
  if (changed(fields_[kStatus])) changes.status = id(kStatus);
  if (changed(fields_[kResolution])) changes.resolution = id(kResolution);
  if (changed(fields_[kHandler])) changes.handler = id(kHandler);
  if (changed(fields_[kPriority])) changes.priority = id(kPriority);
  if (changed(fields_[kSeverity])) changes.severity = id(kSeverity);
  if (changed(fields_[kCategory])) changes.category = text(kCategory);
  if (changed(fields_[kTargetVersion])) changes.target_version = text(kTargetVersion);
  return changes;
}

void ActionsPanel::UpdateButtons() {
  QStringList names;
  if (have_issue_) {
    for (int i = 0; i < kFieldCount; ++i) {
      const QComboBox* box = fields_[static_cast<std::size_t>(i)];
      // This uses the same test as Changes, so the label names exactly the fields Apply would
      // send.
      if (box->currentIndex() >= 0 && box->currentData() != box->property("original")) names << box->accessibleName();
    }
  }
  changed_->setText(names.isEmpty() ? QString() : tr("Changed: %1").arg(names.join(QStringLiteral(", "))));
  for (QComboBox* box : fields_) box->setEnabled(have_issue_ && !busy_);
  // Besides a shown issue and no transfer, Apply needs at least one changed field.
  apply_->setEnabled(have_issue_ && !busy_ && !names.isEmpty());
  monitor_->setText(monitoring_ ? tr("Stop &monitoring") : tr("&Monitor"));
  monitor_->setAccessibleName(monitoring_ ? tr("Stop monitoring") : tr("Monitor"));
  // Monitoring needs a known account, because ShowIssue can only detect it when me is nonzero.
  monitor_->setEnabled(have_issue_ && !busy_ && me_ != 0);
}

}  // namespace trackdesk::desk
