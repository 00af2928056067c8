// The change log of the selected issue (accessible name "History"): one
// row per event, oldest first: when, who, what and the change, with the
// ids of statuses, resolutions, priorities, severities and handlers shown
// by their names. On a server without the change log it says so instead.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QWidget>

#include "desk/DeskActions.h"
#include "desk/IssueVocabulary.h"

class QLabel;
class QTreeWidget;

namespace trackdesk::desk {

// What an entry says, as the panel shows it in its "What" and "Change"
// columns: {"Status", "new -> assigned"}, {"Note added", "note 7"}.
struct HistoryText {
  QString what;
  QString change;
};
HistoryText DescribeHistory(const HistoryEntry& entry, const IssueVocabulary& vocabulary);

class HistoryPanel : public QWidget {
  Q_OBJECT

 public:
  explicit HistoryPanel(QWidget* parent = nullptr);

  void ShowHistory(std::int64_t issue, const std::vector<HistoryEntry>& entries,
                   const IssueVocabulary& vocabulary);
  // A line in place of the log ("Loading...", a failure, what the server lacks).
  void ShowMessage(const QString& text);
  void Clear();

  // The issue whose log is shown (0: none).
  std::int64_t issue() const noexcept { return issue_; }
  QTreeWidget* view() const noexcept { return view_; }
  QString message() const;

 private:
  QLabel* message_;
  QTreeWidget* view_;
  std::int64_t issue_ = 0;
};

}  // namespace trackdesk::desk
