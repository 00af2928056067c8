// What the issue list shows of IssueTableModel: the rows IssueFilter lets
// through, sorted by any column. It reads the compact rows directly, never
// through QVariant: numbers compare as numbers, statuses, priorities and
// severities by their place in the service's list, names by their text.
#pragma once

#include <QSortFilterProxyModel>

#include "desk/IssueFilter.h"

namespace trackdesk::desk {

class IssueTableModel;

class IssueSortFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit IssueSortFilterModel(IssueTableModel* source, QObject* parent = nullptr);

  // Shows the rows `filter` lets through.
  void SetFilter(IssueFilter filter);
  const IssueFilter& filter() const noexcept { return filter_; }

  // The issue id of a row of this model, or 0.
  std::int64_t IssueAt(int row) const;
  // The row of this model that shows issue `id`, or -1.
  int RowOfIssue(std::int64_t id) const;

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  IssueTableModel* source_;
  IssueFilter filter_;
};

}  // namespace trackdesk::desk
