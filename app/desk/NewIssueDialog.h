// Reporting a new issue: project, category, summary, description, priority
// and severity. Project and summary are required (the service refuses an
// issue without them), so "Report issue" stays off until both are there.
// The dialog only collects; the window sends, and on a failure the dialog
// stays open with everything typed and the reason in one line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "desk/DeskActions.h"
#include "desk/IssueVocabulary.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trackdesk::desk {

class NewIssueDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NewIssueDialog(QWidget* parent = nullptr);

  // The projects to choose from (subprojects indented), `current` chosen;
  // the priorities and severities of the service.
  void SetChoices(const std::vector<ProjectNode>& projects, std::int64_t current, const IssueVocabulary& vocabulary);
  // The categories of project `project`; ignored when another is chosen now.
  void SetCategories(std::int64_t project, const std::vector<std::string>& categories);
  std::int64_t project() const;
  NewIssue issue() const;

  // While the issue is sent, the form is read-only.
  void SetSending(bool sending);
  // The reason the issue was not stored; everything typed stays.
  void ShowFailure(const QString& message);
  QString failure() const;
  // The issue was stored: the form empties for the next one.
  void Stored();

  QLineEdit* summaryEdit() const noexcept { return summary_; }
  QPlainTextEdit* descriptionEdit() const noexcept { return description_; }
  QPushButton* reportButton() const noexcept { return report_; }

 signals:
  void reportRequested(const trackdesk::desk::NewIssue& issue);
  // Another project was chosen: its categories are wanted.
  void projectChosen(std::int64_t project);

 private:
  void UpdateButton();

  QComboBox* project_;
  QComboBox* category_;
  QLineEdit* summary_;
  QPlainTextEdit* description_;
  QComboBox* priority_;
  QComboBox* severity_;
  QLabel* message_;
  QPushButton* report_;
  bool sending_ = false;
};

}  // namespace trackdesk::desk
