// The selected issue whole, as read-only text (accessible name "Issue
// details"): summary, every field, the texts, custom fields, tags,
// relationships (each a link that opens that issue), monitors and
// attachments. The notes have a panel of their own (NotesPanel).
#pragma once

#include <cstdint>

#include <QTextBrowser>

#include "desk/IssueVocabulary.h"

namespace NS_mantisconnect {
class IssueData;
}
namespace soap {
class XSDateTime;
}

namespace trackdesk::desk {

class DetailsPanel : public QTextBrowser {
  Q_OBJECT

 public:
  explicit DetailsPanel(QWidget* parent = nullptr);

  // `users` names who attached the files.
  void ShowIssue(const NS_mantisconnect::IssueData& issue, const NameTable& users);
  // A line in place of an issue: "Loading issue 12938...", a failure, or
  // nothing chosen.
  void ShowMessage(const QString& text);
  std::int64_t issue() const noexcept { return issue_; }

 signals:
  void issueLinkActivated(std::int64_t id);

 private:
  std::int64_t issue_ = 0;
};

// The HTML the panel shows for `issue`; every text of the service escaped.
QString IssueHtml(const NS_mantisconnect::IssueData& issue, const NameTable& users);
// "2024-06-30 14:05" in local time, or "" for a null date.
QString DateText(const soap::XSDateTime* date);
// "12.3 KiB" and the like.
QString SizeText(std::int64_t bytes);

}  // namespace trackdesk::desk
