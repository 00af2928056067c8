/*
 * Builds the issue list panel: a filter bar, a row of quick choices with the count line, and a
 * table that shows the model through the sort-filter proxy. Each edit of the filter text or a
 * quick choice goes through Refilter, which copies the bar into choice_, hands the proxy a freshly
 * built IssueFilter and rewrites the count line. The proxy's row signals also rewrite the count
 * line, so it keeps up with appended pages. Selection changes are turned into issue ids through
 * the proxy, so the signals carry ids, with 0 meaning no issue.
 */
#include "desk/IssueListPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

#include "common/ElidedLabel.h"
#include "desk/IssueSortFilterModel.h"
#include "desk/IssueTableModel.h"

namespace trackdesk::desk {

IssueListPanel::IssueListPanel(QWidget* parent) : QWidget(parent) {
  model_ = new IssueTableModel(this);
  proxy_ = new IssueSortFilterModel(model_, this);

  filter_ = new QLineEdit(this);
  filter_->setAccessibleName(tr("Filter"));
  filter_->setPlaceholderText(tr("Words of the id, summary, handler, status or category"));
  filter_->setClearButtonEnabled(true);
  // The clear button is a child button of the line edit; it gets a name a
  // screen reader can say.
  for (QWidget* child : filter_->findChildren<QWidget*>()) {
    // Any child that is a button gets the name, so the clear button is found without knowing its
    // exact class.
    if (child->inherits("QAbstractButton") || child->inherits("QToolButton")) {
      child->setAccessibleName(tr("Clear filter"));
    }
  }
  auto* filter_label = new QLabel(tr("&Filter:"), this);
  filter_label->setBuddy(filter_);

  mine_ = new QCheckBox(tr("Assigned to &me"), this);
  reported_ = new QCheckBox(tr("&Reported by me"), this);
  open_ = new QCheckBox(tr("&Not closed"), this);
  // The accessible name is the label without its mnemonic marker: "Assigned to &me" becomes
  // "Assigned to me".
  for (QCheckBox* box : {mine_, reported_, open_}) box->setAccessibleName(box->text().remove(QChar('&')));

  stored_ = new QComboBox(this);
  stored_->setAccessibleName(tr("Stored filter"));
  stored_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  stored_->setMinimumContentsLength(12);
  auto* stored_label = new QLabel(tr("S&tored:"), this);
  stored_label->setBuddy(stored_);
  // Starts the combo with only the "All issues" entry, whose data 0 is what storedFilter() reports
  // until a project's filters arrive.
  SetStoredFilters({});

  view_ = new QTableView(this);
  view_->setAccessibleName(tr("Issues"));
  view_->setModel(proxy_);
  view_->setSortingEnabled(true);
  // Newest update first by default; the proxy's lessThan compares the raw seconds, not the shown
  // text.
  view_->sortByColumn(IssueTableModel::kUpdated, Qt::DescendingOrder);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setWordWrap(false);
  view_->setAlternatingRowColors(true);
  view_->verticalHeader()->hide();
  // Every row has the same height: the view need not measure 20,000 rows.
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height follows the font, so it scales with the user's font size.
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  QHeaderView* header = view_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  // Widths are counted in digits so they follow the font: with a 7-pixel digit the Summary column
  // starts at 40 × 7 + 12 = 292 pixels. The array follows the Column order, Id first and Updated
  // last.
  const int digit = view_->fontMetrics().horizontalAdvance(QChar('0'));
  const int widths[IssueTableModel::kColumnCount] = {7, 40, 11, 9, 8, 8, 10, 10, 15};
  for (int c = 0; c < IssueTableModel::kColumnCount; ++c) header->resizeSection(c, widths[c] * digit + 12);
  // Summary then takes whatever width the other columns leave; the others can still be resized by
  // hand.
  header->setSectionResizeMode(IssueTableModel::kSummary, QHeaderView::Stretch);

  count_ = new ElidedLabel(this);
  count_->setMinimumWidth(120);
  count_->setAccessibleName(tr("Issue count"));
  count_->setTextFormat(Qt::PlainText);

  auto* bar = new QHBoxLayout;
  bar->addWidget(filter_label);
  bar->addWidget(filter_, 1);
  bar->addWidget(stored_label);
  bar->addWidget(stored_);
  auto* quick = new QHBoxLayout;
  quick->addWidget(mine_);
  quick->addWidget(reported_);
  quick->addWidget(open_);
  quick->addStretch(1);
  quick->addWidget(count_, 4);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(bar);
  layout->addLayout(quick);
  layout->addWidget(view_, 1);
  setTabOrder(filter_, stored_);
  setTabOrder(stored_, mine_);
  setTabOrder(mine_, reported_);
  setTabOrder(reported_, open_);
  setTabOrder(open_, view_);

  // Refilter runs before the signal, so a listener that reads choice() already sees the new
  // settings.
  const auto edited = [this] {
    Refilter();
    emit filterEdited();
  };
  connect(filter_, &QLineEdit::textChanged, this, edited);
  for (QCheckBox* box : {mine_, reported_, open_}) connect(box, &QCheckBox::toggled, this, edited);
  // activated fires only on the user's pick, not when SetStoredFilters refills the list.
  connect(stored_, &QComboBox::activated, this, [this] { emit storedFilterChosen(storedFilter()); });
  // IssueAt gives 0 for row -1, so losing the current row reports issue 0.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { emit currentIssueChanged(proxy_->IssueAt(current.row())); });
  // The count follows the proxy: inserted pages, rows dropped by a new filter, resets and re-sorts
  // each rewrite the line.
  connect(proxy_, &QAbstractItemModel::rowsInserted, this, &IssueListPanel::UpdateCount);
  connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &IssueListPanel::UpdateCount);
  connect(proxy_, &QAbstractItemModel::modelReset, this, &IssueListPanel::UpdateCount);
  connect(proxy_, &QAbstractItemModel::layoutChanged, this, &IssueListPanel::UpdateCount);
  UpdateCount();
}

// With me at 0 the two boxes are disabled but keep their check mark; Refilter ignores a disabled
// box, so the choice takes effect again by itself once an account is known.
void IssueListPanel::SetMe(std::int64_t me, const QString& why) {
  choice_.me = me;
  for (QCheckBox* box : {mine_, reported_}) {
    box->setEnabled(me != 0);
    box->setToolTip(me != 0 ? QString() : why);
  }
  Refilter();
}

void IssueListPanel::SetStoredFilters(const std::vector<StoredFilter>& filters) {
  stored_->clear();
  // "All issues" always comes first with id 0; stored filters follow in the given order.
  stored_->addItem(tr("All issues"), QVariant::fromValue<qint64>(0));
  for (const StoredFilter& filter : filters) {
    QString text = QString::fromStdString(filter.name);
    if (!filter.is_public) text += tr(" (private)");
    stored_->addItem(text, QVariant::fromValue<qint64>(filter.id));
  }
}

// 0 for "All issues"; otherwise the id of the chosen stored filter.
std::int64_t IssueListPanel::storedFilter() const { return stored_->currentData().toLongLong(); }

void IssueListPanel::SetLoadState(const QString& state) {
  state_ = state;
  UpdateCount();
}

void IssueListPanel::SetSearchState(const QString& state) {
  search_state_ = state;
  UpdateCount();
}

std::int64_t IssueListPanel::currentIssue() const { return proxy_->IssueAt(view_->currentIndex().row()); }

// Row -1 means the issue is not loaded or the filter hides it. Setting the current index fires
// currentRowChanged, so currentIssueChanged follows.
bool IssueListPanel::SelectIssue(std::int64_t id) {
  const int row = proxy_->RowOfIssue(id);
  if (row < 0) return false;
  view_->setCurrentIndex(proxy_->index(row, IssueTableModel::kId));
  view_->scrollTo(view_->currentIndex());
  return true;
}

void IssueListPanel::AppendPage(std::vector<HeaderRow> rows) {
  const std::size_t categories = model_->categories().size();
  model_->Append(std::move(rows));
  // The filter's per-word category flags are indexed by the categories known when it was built, so
  // a page that interns new categories needs a fresh filter; a filter that passes every row has no
  // flags to miss and is kept.
  if (model_->categories().size() != categories && !proxy_->filter().PassesAll()) Refilter();
}

void IssueListPanel::Refilter() {
  choice_.text = filter_->text();
  // A checked box that is disabled, because no account is known, adds nothing to the filter.
  choice_.assigned_to_me = mine_->isChecked() && mine_->isEnabled();
  choice_.reported_by_me = reported_->isChecked() && reported_->isEnabled();
  choice_.not_closed = open_->isChecked();
  // The filter is rebuilt from scratch so its words are matched against the current vocabulary and
  // category list.
  proxy_->SetFilter(IssueFilter(choice_, model_->vocabulary(), model_->categories()));
  UpdateCount();
}

// With 120 of 20000 loaded rows shown and a load state set, an English locale gives "120 of 20,000
// issues - loading page 3"; when nothing is hidden only one number is shown.
void IssueListPanel::UpdateCount() {
  const QLocale locale;
  const int shown = proxy_->rowCount();
  const int loaded = model_->rowCount();
  QString text = shown == loaded ? tr("%1 issues").arg(locale.toString(loaded))
                                 : tr("%1 of %2 issues").arg(locale.toString(shown), locale.toString(loaded));
  if (!state_.isEmpty()) text += QStringLiteral(" - ") + state_;
  if (!search_state_.isEmpty()) text += QStringLiteral(" - ") + search_state_;
  // The label may show the text shortened; countText() returns it whole.
  count_->setFullText(text);
}

QString IssueListPanel::countText() const { return count_->fullText();
}

}  // namespace trackdesk::desk
