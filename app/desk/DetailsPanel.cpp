/*
 * Renders one issue as escaped HTML in a read-only text browser and turns its "issue:N"
 * relationship links into a signal. IssueHtml builds the page from a fixed field table, then the
 * optional custom fields, tags, monitors, the long texts, relationships and attachments. Small
 * helpers turn references, accounts, dates and sizes into text, and every string from the service
 * goes through Esc before it enters the markup. DetailsPanel::ShowIssue records the shown id and
 * sets the HTML, while ShowMessage puts plain text in its place and resets the id to 0.
 */
#include "desk/DetailsPanel.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QUrl>

#include "desk/IssueRow.h"
#include "mantisconnect/binding/mantisconnect.h"

namespace trackdesk::desk {

namespace {

using NS_mantisconnect::IssueData;

QString Esc(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// Prefers the name and falls back to the numeric id when only the id was stored; a null reference
// or one with neither gives "", which Row shows as "-".
QString RefName(const NS_mantisconnect::ObjectRef* ref) {
  if (!ref) return QString();
  if (!ref->name().empty()) return Esc(ref->name());
  return ref->id_stored() ? QString::number(ref->id()) : QString();
}

// The real name is added in parentheses only when it is set and differs from the login name, so
// "jdoe" with real name "jdoe" stays "jdoe".
QString AccountName(const NS_mantisconnect::AccountData* account) {
  if (!account) return QString();
  QString name = Esc(account->name());
  if (!account->real_name().empty() && account->real_name() != account->name()) {
    name += QStringLiteral(" (%1)").arg(Esc(account->real_name()));
  }
  return name;
}

// A block of the service's text, its line breaks kept.
QString Block(const QString& heading, const std::string& text) {
  // An empty text gives "", so the heading is left out as well as the body; pre-wrap keeps the
  // service's line breaks and runs of spaces, which HTML would otherwise collapse.
  if (text.empty()) return QString();
  return QStringLiteral("<h3>%1</h3><p style=\"white-space: pre-wrap\">%2</p>").arg(heading, Esc(text));
}

void Row(QString& html, const QString& name, const QString& value) {
  // The two-argument arg fills both placeholders in one pass, so a "%1" inside the value is not
  // replaced again; an empty value shows as "-" so every row keeps its place.
  html += QStringLiteral("<tr><th align=\"left\">%1</th><td>%2</td></tr>").arg(name, value.isEmpty() ? "-" : value);
}

}  // namespace

QString DateText(const soap::XSDateTime* date) {
  if (!date) return QString();
  // fromSecsSinceEpoch gives local time, so the same date reads differently on machines in
  // different time zones.
  return QDateTime::fromSecsSinceEpoch(UnixSeconds(date)).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Uses the user's locale with one decimal in powers of 1024, so 1536 bytes shows as 1.5 of the
// kilo unit.
QString SizeText(std::int64_t bytes) { return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); }

QString IssueHtml(const IssueData& issue, const NameTable& users) {
  QString html;
  // The id is substituted first, so a "%" sequence in the summary is never taken as a placeholder.
  html += QStringLiteral("<h2>%1: %2</h2>").arg(issue.id()).arg(Esc(issue.summary()));
  html += QStringLiteral("<table cellspacing=\"2\" cellpadding=\"2\">");
  Row(html, QStringLiteral("Project"), RefName(issue.project()));
  Row(html, QStringLiteral("Category"), Esc(issue.category()));
  Row(html, QStringLiteral("Status"), RefName(issue.status()));
  Row(html, QStringLiteral("Resolution"), RefName(issue.resolution()));
  Row(html, QStringLiteral("Priority"), RefName(issue.priority()));
  Row(html, QStringLiteral("Severity"), RefName(issue.severity()));
  Row(html, QStringLiteral("Reproducibility"), RefName(issue.reproducibility()));
  Row(html, QStringLiteral("Reporter"), AccountName(issue.reporter()));
  Row(html, QStringLiteral("Handler"), AccountName(issue.handler()));
  Row(html, QStringLiteral("View state"), RefName(issue.view_state()));
  Row(html, QStringLiteral("Submitted"), DateText(issue.date_submitted()));
  Row(html, QStringLiteral("Last updated"), DateText(issue.last_updated()));
  Row(html, QStringLiteral("Due"), DateText(issue.due_date()));
  Row(html, QStringLiteral("Version"), Esc(issue.version()));
  Row(html, QStringLiteral("Target version"), Esc(issue.target_version()));
  Row(html, QStringLiteral("Fixed in version"), Esc(issue.fixed_in_version()));
  Row(html, QStringLiteral("Build"), Esc(issue.build()));
  Row(html, QStringLiteral("Platform"), Esc(issue.platform()));
  // OS and its build share one row; trimmed drops the joining space when either part is empty, so
  // an empty pair still shows "-".
  Row(html, QStringLiteral("OS"), (Esc(issue.os()) + QChar(' ') + Esc(issue.os_build())).trimmed());
  Row(html, QStringLiteral("Projection"), RefName(issue.projection()));
  Row(html, QStringLiteral("ETA"), RefName(issue.eta()));
  // Each custom field becomes a row titled by its own name, placed after the fixed rows; null
  // entries are skipped.
  for (const auto* field : issue.custom_fields()) {
    if (field) Row(html, RefName(field->field()), Esc(field->value()));
  }
  QStringList tags;
  for (const auto* tag : issue.tags()) {
    if (tag) tags << RefName(tag);
  }
  Row(html, QStringLiteral("Tags"), tags.join(QStringLiteral(", ")));
  QStringList monitors;
  for (const auto* account : issue.monitors()) {
    if (account) monitors << AccountName(account);
  }
  Row(html, QStringLiteral("Monitored by"), monitors.join(QStringLiteral(", ")));
  html += QStringLiteral("</table>");

  html += Block(QStringLiteral("Description"), issue.description());
  html += Block(QStringLiteral("Steps to reproduce"), issue.steps_to_reproduce());
  html += Block(QStringLiteral("Additional information"), issue.additional_information());

  const auto relationships = issue.relationships();
  // The section, heading included, appears only when the issue has relationships; each link's href
  // is "issue:N", which the anchorClicked handler in the constructor parses.
  if (relationships.length() > 0) {
    html += QStringLiteral("<h3>Relationships</h3><ul>");
    for (const auto* relation : relationships) {
      if (!relation) continue;
      html += QStringLiteral("<li>%1 <a href=\"issue:%2\">issue %2</a></li>")
                  .arg(RefName(relation->type()))
                  .arg(relation->target_id());
    }
    html += QStringLiteral("</ul>");
  }
  const auto attachments = issue.attachments();
  if (attachments.length() > 0) {
    html += QStringLiteral("<h3>Attachments</h3><ul>");
    for (const auto* file : attachments) {
      if (!file) continue;
      html += QStringLiteral("<li>%1 (%2), %3, %4</li>")
                  .arg(Esc(file->filename()), SizeText(file->size()), users.Name(file->user_id()).toHtmlEscaped(),
                       DateText(file->date_submitted()));
    }
    html += QStringLiteral("</ul>");
  }
  return html;
}

DetailsPanel::DetailsPanel(QWidget* parent) : QTextBrowser(parent) {
  setAccessibleName(tr("Issue details"));
  // Without setOpenLinks(false) the browser would try to load the "issue:" URL itself and replace
  // the page; clicks arrive only through anchorClicked.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::LinksAccessibleByKeyboard);
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    bool ok = false;
    // For "issue:12938" the scheme is "issue" and the path "12938", giving id 12938; any other
    // scheme, a non-number or an id of 0 or less emits nothing.
    const qint64 id = url.path().toLongLong(&ok);
    if (url.scheme() == QLatin1String("issue") && ok && id > 0) emit issueLinkActivated(id);
  });
  // The panel starts with a message, so issue() is 0 until an issue is shown.
  ShowMessage(tr("No issue chosen."));
}

void DetailsPanel::ShowIssue(const IssueData& issue, const NameTable& users) {
  // Set before the HTML so issue() already names the new issue.
  issue_ = issue.id();
  setHtml(IssueHtml(issue, users));
}

void DetailsPanel::ShowMessage(const QString& text) {
  // Any message means no issue is shown, so callers comparing issue() with a wanted id see 0.
  issue_ = 0;
  setPlainText(text);
}

}  // namespace trackdesk::desk
