// What can be changed on the shown issue: status, resolution, handler,
// priority, severity, category and target version, from the service's own
// lists, with one "Apply" for every field changed; and monitoring the issue
// as the signed-in account. The panel only collects the changes; the window
// sends them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "desk/IssueVocabulary.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace NS_mantisconnect {
class IssueData;
}

namespace trackdesk::desk {

// The fields the user changed; a field left alone is empty.
struct FieldChanges {
  std::optional<std::int64_t> status;
  std::optional<std::int64_t> resolution;
  std::optional<std::int64_t> handler;  // 0: nobody
  std::optional<std::int64_t> priority;
  std::optional<std::int64_t> severity;
  std::optional<std::string> category;
  std::optional<std::string> target_version;

  bool empty() const {
    return !status && !resolution && !handler && !priority && !severity && !category && !target_version;
  }
};

class ActionsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ActionsPanel(QWidget* parent = nullptr);

  // The lists the choices come from: the service's enumerations, the
  // project's accounts, categories and versions.
  void SetLists(const IssueVocabulary& vocabulary, const std::vector<std::string>& categories,
                const std::vector<std::string>& versions);
  // Shows the issue's values; `me` (0: not known) decides the monitor button.
  void ShowIssue(const NS_mantisconnect::IssueData& issue, std::int64_t me);
  void Clear();
  void SetBusy(bool busy);
  // Chooses `changes` again on top of the issue shown (after the issue
  // changed under them).
  void Rechoose(const FieldChanges& changes);

  FieldChanges Changes() const;
  QComboBox* field(int index) const { return fields_[static_cast<std::size_t>(index)]; }
  QPushButton* applyButton() const noexcept { return apply_; }
  QPushButton* monitorButton() const noexcept { return monitor_; }

  enum Field { kStatus, kResolution, kHandler, kPriority, kSeverity, kCategory, kTargetVersion, kFieldCount };

 signals:
  void applyRequested(const trackdesk::desk::FieldChanges& changes);
  // true: start monitoring; false: stop.
  void monitorRequested(bool start);

 private:
  void UpdateButtons();
  static void Choose(QComboBox* box, const QVariant& value, const QString& text);

  std::vector<QComboBox*> fields_;
  QPushButton* apply_;
  QPushButton* monitor_;
  QLabel* changed_;
  bool have_issue_ = false;
  bool busy_ = false;
  bool monitoring_ = false;
  std::int64_t me_ = 0;
};

}  // namespace trackdesk::desk
