/*
 * Sits between IssueTableModel and the table view, filtering each source row with the current
 * IssueFilter and ordering rows by the column the view sorts on. Both hooks read IssueRow fields
 * straight from source_ by source row number, so source_ must be the model given to
 * setSourceModel. Ids cross in and out through IssueAt and RowOfIssue, which map between proxy
 * rows and source rows.
 */
#include "desk/IssueSortFilterModel.h"

#include <utility>

#include "desk/IssueTableModel.h"

namespace trackdesk::desk {

IssueSortFilterModel::IssueSortFilterModel(IssueTableModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
  setSourceModel(source);
  // Dynamic sorting and filtering pass rows that Append adds or replaces through filterAcceptsRow
  // and lessThan without an outside call.
  setDynamicSortFilter(true);
}

void IssueSortFilterModel::SetFilter(IssueFilter filter) {
  filter_ = std::move(filter);
  // Re-runs filterAcceptsRow for every source row with the new filter.
  invalidateFilter();
}

std::int64_t IssueSortFilterModel::IssueAt(int row) const {
  if (row < 0 || row >= rowCount()) return 0;
  return source_->row(mapToSource(index(row, 0)).row()).id;
}

int IssueSortFilterModel::RowOfIssue(std::int64_t id) const {
  const int source_row = source_->RowOfIssue(id);
  if (source_row < 0) return -1;
  // For a loaded issue the filter hides, mapFromSource gives an invalid index, whose row is -1.
  return mapFromSource(source_->index(source_row, 0)).row();
}

bool IssueSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex&) const {
  return filter_.Matches(source_->row(source_row));
}

bool IssueSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const IssueRow& a = source_->row(left.row());
  const IssueRow& b = source_->row(right.row());
  const IssueVocabulary& names = source_->vocabulary();
  // Ties fall back to the id, so that the order is the same every time.
  const auto by = [&](auto x, auto y) { return x != y ? x < y : a.id < b.id; };
  switch (left.column()) {
    case IssueTableModel::kSummary: {
      const int c = a.summary.compare(b.summary, Qt::CaseInsensitive);
      return c != 0 ? c < 0 : a.id < b.id;
    }
    // Rank puts an id the list lacks after every listed one, so unknown statuses sort last in
    // ascending order.
    case IssueTableModel::kStatus: return by(names.statuses.Rank(a.status), names.statuses.Rank(b.status));
    case IssueTableModel::kResolution:
      return by(names.resolutions.Rank(a.resolution), names.resolutions.Rank(b.resolution));
    case IssueTableModel::kPriority:
      return by(names.priorities.Rank(a.priority), names.priorities.Rank(b.priority));
    case IssueTableModel::kSeverity:
      return by(names.severities.Rank(a.severity), names.severities.Rank(b.severity));
    case IssueTableModel::kHandler: {
      // Unassigned issues sort first.
      if ((a.handler == 0) != (b.handler == 0)) return a.handler == 0;
      const int c = names.users.Name(a.handler).compare(names.users.Name(b.handler), Qt::CaseInsensitive);
      return c != 0 ? c < 0 : a.id < b.id;
    }
    case IssueTableModel::kCategory: {
      // Equal indexes mean the same name, so the text comparison is skipped.
      if (a.category == b.category) return a.id < b.id;
      const int c = source_->CategoryName(a.category).compare(source_->CategoryName(b.category), Qt::CaseInsensitive);
      return c != 0 ? c < 0 : a.id < b.id;
    }
    case IssueTableModel::kUpdated: return by(a.last_updated, b.last_updated);
    case IssueTableModel::kId:
    default: return a.id < b.id;
  }
}

}  // namespace trackdesk::desk
