// The issue list with its filter bar: the filter text (accessible name
// "Filter"), the quick choices, the project's stored filters, the table
// (accessible name "Issues") and a line with the row count and the load
// state. It owns the model and the proxy; the window fills the model.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

#include "desk/DeskActions.h"
#include "desk/IssueFilter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace trackdesk {
class ElidedLabel;
}

namespace trackdesk::desk {

class IssueSortFilterModel;
class IssueTableModel;

class IssueListPanel : public QWidget {
  Q_OBJECT

 public:
  explicit IssueListPanel(QWidget* parent = nullptr);

  IssueTableModel& model() noexcept { return *model_; }
  IssueSortFilterModel& proxy() noexcept { return *proxy_; }
  QTableView* view() const noexcept { return view_; }
  QLineEdit* filterEdit() const noexcept { return filter_; }
  // What the count line says, whole.
  QString countText() const;

  // The signed-in account, for "assigned to me" and "reported by me"; 0
  // disables them with `why` as their tooltip.
  void SetMe(std::int64_t me, const QString& why = QString());
  // The project's stored filters; the first entry always means "all issues".
  void SetStoredFilters(const std::vector<StoredFilter>& filters);
  std::int64_t storedFilter() const;
  // What the count line says after the count ("loading page 3", "all
  // loaded", an error).
  void SetLoadState(const QString& state);
  // What the server's search adds while the list is not whole ("" when
  // nothing); said after the load state.
  void SetSearchState(const QString& state);
  // The filter bar as the user set it.
  const FilterChoice& choice() const noexcept { return choice_; }
  // The id of the issue of the current row, or 0.
  std::int64_t currentIssue() const;
  // Makes issue `id` the current row when it is shown; false otherwise.
  bool SelectIssue(std::int64_t id);
  // Adds a page of rows to the model; the filter takes in categories that
  // the page brings.
  void AppendPage(std::vector<HeaderRow> rows);
  // Applies the filter bar to the rows (after new names arrived, say).
  void Refilter();

 signals:
  void currentIssueChanged(std::int64_t id);
  void storedFilterChosen(std::int64_t filter);
  // The user changed the filter text or a quick choice.
  void filterEdited();

 private:
  void UpdateCount();

  IssueTableModel* model_;
  IssueSortFilterModel* proxy_;
  QLineEdit* filter_;
  QCheckBox* mine_;
  QCheckBox* reported_;
  QCheckBox* open_;
  QComboBox* stored_;
  QTableView* view_;
  ElidedLabel* count_;
  QString state_;
  QString search_state_;
  FilterChoice choice_;
};

}  // namespace trackdesk::desk
