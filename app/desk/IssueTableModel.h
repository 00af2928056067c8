// The issues of the shown project (or stored filter) as the desk loaded
// them: one compact row per issue, in the order they arrived. Views read it
// through IssueSortFilterModel; nothing copies rows into widgets.
//
// Rows arrive page by page. An issue that arrives again (a page boundary
// moved because an issue was added meanwhile) replaces its row in place.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QString>

#include "desk/IssueRow.h"
#include "desk/IssueVocabulary.h"

namespace trackdesk::desk {

class IssueTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    kId,
    kSummary,
    kStatus,
    kResolution,
    kPriority,
    kSeverity,
    kHandler,
    kCategory,
    kUpdated,
    kColumnCount
  };
  // data() with this role gives the issue id of the row as a qint64.
  static constexpr int kIssueIdRole = Qt::UserRole + 1;

  explicit IssueTableModel(QObject* parent = nullptr);

  // The names the rows' ids stand for; the view repaints with them.
  void SetVocabulary(std::shared_ptr<const IssueVocabulary> vocabulary);
  const IssueVocabulary& vocabulary() const noexcept { return *vocabulary_; }

  // Drops every row (and the category names).
  void Clear();
  // Adds the rows of one page; a row whose issue is already there replaces it.
  void Append(std::vector<HeaderRow> rows);

  const IssueRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  const std::vector<IssueRow>& rows() const noexcept { return rows_; }
  // The row of issue `id`, or -1.
  int RowOfIssue(std::int64_t id) const;
  const std::vector<QString>& categories() const noexcept { return categories_; }
  QString CategoryName(std::int32_t index) const;
  // The text a column shows for a row.
  QString Text(const IssueRow& row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::int32_t Intern(const QString& category);

  std::shared_ptr<const IssueVocabulary> vocabulary_;
  std::vector<IssueRow> rows_;
  QHash<std::int64_t, int> row_of_id_;
  std::vector<QString> categories_;
  QHash<QString, std::int32_t> category_index_;
};

// The background of a status in the list: a colour per status of the
// service's list, light enough for dark text. The status name is always
// shown too; the colour only helps the eye.
QColor StatusColour(std::int64_t status_id, int rank);

}  // namespace trackdesk::desk
