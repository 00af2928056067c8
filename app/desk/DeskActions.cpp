/*
 * Carries out each desk action against the service through the port, one function per action, and
 * turns the binding's records into the plain structs the header declares. Records the port returns
 * are wrapped in soap::Adopt and walked with null entries skipped. The functions that change an
 * issue or a note first read the issue as the service holds it now and compare it with what the
 * desk showed. If it differs, they throw UpdateConflict carrying that fresh record; if it matches,
 * they send only what changed and then read the issue again, so the caller always gets the stored
 * state. Attachment transfers run their calls inside a soap::CallControlScope, so a cancel from
 * the GUI can stop them.
 */
#include "desk/DeskActions.h"

#include <cstring>
#include <stdexcept>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace trackdesk::desk {

namespace {

using NS_mantisconnect::ObjectRefArray;
using soap::Adopt;

// Null references in the array are dropped, so the result can be shorter than what the service
// sent.
std::vector<Named> ToNamed(const ObjectRefArray& refs) {
  std::vector<Named> out;
  for (const auto* ref : Adopt(refs)) {
    if (ref) out.push_back(Named{ref->id(), ref->name()});
  }
  return out;
}

// `depth` counts from 0 at a top-level project. Children are built recursively, one level deeper
// each time.
ProjectNode ToNode(const NS_mantisconnect::ProjectData& project, int depth) {
  ProjectNode node{project.id(), project.name(), {}};
  // A service that sends a project as its own descendant must not take the
  // desk down with it.
  if (depth > 64) return node;
  // Past depth 64 the node keeps its id and name but gets no children. A project at depth 65
  // therefore shows as a leaf, and the recursion cannot run without end.
  for (const auto* child : project.subprojects()) {
    if (child) node.children.push_back(ToNode(*child, depth + 1));
  }
  return node;
}

}  // namespace

SignInData SignIn(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who) {
  using NS_mantisconnect::Support;
  SignInData data;
  // The first call made with these credentials, so a wrong password throws here before any list is
  // read.
  for (const auto* project : Adopt(port.mc_projects_get_user_accessible(who.user, who.password))) {
    if (project) data.projects.push_back(ToNode(*project, 0));
  }
  data.statuses = ToNamed(port.mc_enum_status(who.user, who.password));
  data.resolutions = ToNamed(port.mc_enum_resolutions(who.user, who.password));
  data.priorities = ToNamed(port.mc_enum_priorities(who.user, who.password));
  data.severities = ToNamed(port.mc_enum_severities(who.user, who.password));

  // Each feature starts from what the service description says. It may be kUnknown when there is
  // no description.
  data.features.login = port.Supports("mc_login");
  data.features.history = port.Supports("mc_issue_get_history");
  data.features.search = port.Supports("mc_filter_search_issue_headers");
  // mc_login is tried unless the description rules it out. Its answer settles the feature: kYes on
  // success, kNo on either "not there" exception. Any other exception leaves this function and
  // fails the whole sign-in.
  if (data.features.login != Support::kNo) {
    try {
      const auto user = Adopt(port.mc_login(who.user, who.password));
      // `me` stays 0 when the service returns no user or the user has no account data, yet login
      // still counts as supported.
      if (user && user->account_data()) data.me = user->account_data()->id();
      data.features.login = Support::kYes;
    } catch (const soap::OperationUnavailableError&) {
      data.features.login = Support::kNo;
    } catch (const soap::NotImplementedError&) {
      // A port written for the original interface.
      data.features.login = Support::kNo;
    }
  }
  return data;
}

ProjectLists LoadProjectLists(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                              std::int64_t project) {
  ProjectLists lists;
  lists.project = project;
  // The 0 is passed to the service as given. Null accounts are skipped.
  for (const auto* account : Adopt(port.mc_project_get_users(who.user, who.password, project, 0))) {
    if (account) lists.users.push_back(Named{account->id(), account->name()});
  }
  for (const std::string& name : port.mc_project_get_categories(who.user, who.password, project)) {
    lists.categories.push_back(name);
  }
  for (const auto* version : Adopt(port.mc_project_get_versions(who.user, who.password, project))) {
    if (version) lists.versions.push_back(version->name());
  }
  for (const auto* filter : Adopt(port.mc_filter_get(who.user, who.password, project))) {
    if (!filter) continue;
    // A filter with no owner gets an empty owner name rather than being dropped.
    lists.filters.push_back(StoredFilter{filter->id(), filter->name(), filter->is_public(),
                                         filter->owner() ? filter->owner()->name() : std::string()});
  }
  return lists;
}

HeaderPage LoadHeaderPage(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                          std::int64_t project, std::int64_t filter, std::int64_t page, std::int64_t per_page) {
  // Filter 0 means no stored filter: the project's own issue headers are read instead. Both calls
  // take the same page and page size.
  auto headers = Adopt(filter != 0 ? port.mc_filter_get_issue_headers(who.user, who.password, project, filter,
                                                                     page, per_page)
                                   : port.mc_project_get_issue_headers(who.user, who.password, project, page,
                                                                       per_page));
  HeaderPage out;
  out.rows.reserve(static_cast<std::size_t>(headers.size()));
  for (const auto* header : headers) {
    if (header) out.rows.push_back(ToHeaderRow(*header));
  }
  // `last` is judged by how many headers arrived, nulls included, not by how many rows were kept.
  // With per_page 50, 50 headers means another page may follow, while 37 ends the list. A per_page
  // of 0 or less is always treated as the last page.
  out.last = per_page <= 0 || static_cast<std::int64_t>(headers.size()) < per_page;
  return out;
}

std::vector<HistoryEntry> LoadHistory(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                                      std::int64_t issue) {
  std::vector<HistoryEntry> out;
  // Entries keep the order the service sends. The raw ids and values are copied without being
  // turned into names.
  for (const auto* entry : Adopt(port.mc_issue_get_history(who.user, who.password, issue))) {
    if (!entry) continue;
    out.push_back(HistoryEntry{entry->date, entry->userid, entry->username, entry->field, entry->type,
                               entry->old_value, entry->new_value});
  }
  return out;
}

HeaderPage SearchHeaders(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                         const SearchCriteria& criteria, std::int64_t limit) {
  NS_mantisconnect::FilterSearchData filter;
  // Only the project is always set. Text, handler, reporter and hidden status go into the filter
  // only when given (non-empty or non-zero), so unset criteria do not narrow the search.
  filter.set_project_id(soap::IntegerArray{criteria.project});
  if (!criteria.text.empty()) filter.set_search(criteria.text);
  if (criteria.handler != 0) filter.set_handler_id(soap::IntegerArray{criteria.handler});
  if (criteria.reporter != 0) filter.set_reporter_id(soap::IntegerArray{criteria.reporter});
  if (criteria.hide_status != 0) filter.set_hide_status_id(soap::IntegerArray{criteria.hide_status});
  filter.set_sort("last_updated");
  filter.set_sort_direction("DESC");
  // Always page 1 with `limit` rows; newest changes come first because of the sort set above.
  auto headers = Adopt(port.mc_filter_search_issue_headers(who.user, who.password, &filter, 1, limit));
  HeaderPage out;
  out.rows.reserve(static_cast<std::size_t>(headers.size()));
  for (const auto* header : headers) {
    if (header) out.rows.push_back(ToHeaderRow(*header));
  }
  // Fewer headers than `limit` means the search found everything. Exactly `limit` leaves `last`
  // false, because more may match.
  out.last = static_cast<std::int64_t>(headers.size()) < limit;
  return out;
}

std::shared_ptr<const NS_mantisconnect::IssueData> LoadIssue(NS_mantisconnect::MantisConnectPortType& port,
                                                             const Credentials& who, std::int64_t issue) {
  // The returned record is owned by the shared_ptr from here on.
  std::shared_ptr<const NS_mantisconnect::IssueData> record(port.mc_issue_get(who.user, who.password, issue));
  if (!record) throw std::runtime_error("The service sent no issue " + std::to_string(issue) + ".");
  return record;
}

std::int64_t AddNote(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who, std::int64_t issue,
                     const std::string& text, bool is_private) {
  NS_mantisconnect::IssueNoteData note;
  note.set_text(text);
  if (is_private) {
    auto state = std::make_unique<NS_mantisconnect::ObjectRef>();
    // A public note sends no view state at all, leaving the choice to the service.
    state->set_id(50);  // the service's "private" view state
    note.set_view_state(std::move(state));
  }
  return port.mc_issue_note_add(who.user, who.password, issue, &note);
}

namespace {

std::unique_ptr<NS_mantisconnect::ObjectRef> RefOf(std::int64_t id) {
  auto ref = std::make_unique<NS_mantisconnect::ObjectRef>();
  ref->set_id(id);
  return ref;
}

}  // namespace

std::shared_ptr<const NS_mantisconnect::IssueData> ApplyChanges(NS_mantisconnect::MantisConnectPortType& port,
                                                                const Credentials& who,
                                                                const NS_mantisconnect::IssueData& seen,
                                                                const FieldChanges& changes) {
  NS_mantisconnect::IssueData update;
  // Only the fields present in `changes` are set on `update`. Everything else stays unset, so it
  // is not sent.
  if (changes.status) update.set_status(RefOf(*changes.status));
  if (changes.resolution) update.set_resolution(RefOf(*changes.resolution));
  if (changes.priority) update.set_priority(RefOf(*changes.priority));
  if (changes.severity) update.set_severity(RefOf(*changes.severity));
  if (changes.handler) {
    // Nobody: a handler sent empty clears it.
    std::unique_ptr<NS_mantisconnect::AccountData> handler;
    // A handler id of 0 leaves the pointer empty, and setting an empty handler asks the service to
    // clear it.
    if (*changes.handler != 0) {
      handler = std::make_unique<NS_mantisconnect::AccountData>();
      handler->set_id(*changes.handler);
    }
    update.set_handler(std::move(handler));
  }
  if (changes.category) update.set_category(*changes.category);
  if (changes.target_version) update.set_target_version(*changes.target_version);

  // The comparison with `seen` and the send both happen in UpdateIssueIfUnchanged. `result.sent`
  // is false when the service copy differed, and then nothing was written.
  auto result = NS_mantisconnect::UpdateIssueIfUnchanged(port, who.user, who.password, seen.id(), update, seen);
  if (!result.sent) {
    std::string changed;
    // Joins the changed member names with commas, e.g. {"status", "handler"} gives "status,
    // handler".
    for (const std::string& member : result.changed) changed += (changed.empty() ? "" : ", ") + member;
    throw UpdateConflict("Issue " + std::to_string(seen.id()) +
                             " was changed by someone else since it was shown (" + changed +
                             "); nothing was sent. Its details now show what it holds.",
                         std::shared_ptr<const NS_mantisconnect::IssueData>(std::move(result.current)));
  }
  // The issue is read again so the caller gets what the service actually stored, not the local
  // update.
  return LoadIssue(port, who, seen.id());
}

namespace {

constexpr std::int64_t kPublic = 10;
constexpr std::int64_t kPrivate = 50;

// The note `id` of the issue as the service holds it now, after checking
// that it still reads as the desk showed it.
const NS_mantisconnect::IssueNoteData& NoteAsShown(const std::shared_ptr<const NS_mantisconnect::IssueData>& now,
                                                   std::int64_t id, const std::string& seen_text,
                                                   const bool* seen_private) {
  // The note is looked up by id in the freshly read issue. A note counts as private only when its
  // view state is kPrivate; a missing view state reads as public.
  for (const auto* note : now->notes()) {
    if (!note || note->id() != id) continue;
    const bool is_private = note->view_state() && note->view_state()->id() == kPrivate;
    // A null `seen_private` skips the privacy comparison, so only the text is checked. DeleteNote
    // relies on this.
    if (note->text() != seen_text || (seen_private && *seen_private != is_private)) {
      throw UpdateConflict("Note " + std::to_string(id) +
                               " was changed by someone else since it was shown; nothing was sent. "
                               "The notes now show what it holds.",
                           now);
    }
    return *note;
  }
  // Reached when no note has this id any more. The conflict carries the current issue, so the desk
  // can show it.
  throw UpdateConflict("Note " + std::to_string(id) + " is gone (deleted since it was shown); nothing was sent.", now);
}

}  // namespace

std::shared_ptr<const NS_mantisconnect::IssueData> EditNote(NS_mantisconnect::MantisConnectPortType& port,
                                                            const Credentials& who, std::int64_t issue,
                                                            const NoteEdit& edit) {
  // The issue is read first to check the note still matches what was shown. If it does not,
  // NoteAsShown throws before anything is sent.
  const auto now = LoadIssue(port, who, issue);
  NoteAsShown(now, edit.note, edit.seen_text, &edit.seen_private);
  NS_mantisconnect::IssueNoteData update;
  update.set_id(edit.note);
  // Text and view state are each set only when they differ from what was shown.
  if (edit.text != edit.seen_text) update.set_text(edit.text);
  if (edit.is_private != edit.seen_private) update.set_view_state(RefOf(edit.is_private ? kPrivate : kPublic));
  // When the edit changes neither, no update call is made, but the issue is still read again
  // below.
  if (update.text_stored() || update.view_state_stored()) port.mc_issue_note_update(who.user, who.password, &update);
  return LoadIssue(port, who, issue);
}

std::shared_ptr<const NS_mantisconnect::IssueData> DeleteNote(NS_mantisconnect::MantisConnectPortType& port,
                                                              const Credentials& who, std::int64_t issue,
                                                              std::int64_t note, const std::string& seen_text) {
  // Only the text is compared before deleting; a change of privacy alone does not block the
  // deletion.
  NoteAsShown(LoadIssue(port, who, issue), note, seen_text, nullptr);
  port.mc_issue_note_delete(who.user, who.password, note);
  return LoadIssue(port, who, issue);
}

std::int64_t ReportIssue(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                         const NewIssue& issue) {
  NS_mantisconnect::IssueData record;
  record.set_project(RefOf(issue.project));
  record.set_summary(issue.summary);
  // Empty description and category, and priority or severity of 0, are left out so the service
  // uses its own defaults. The summary is always sent.
  if (!issue.description.empty()) record.set_description(issue.description);
  if (!issue.category.empty()) record.set_category(issue.category);
  if (issue.priority != 0) record.set_priority(RefOf(issue.priority));
  if (issue.severity != 0) record.set_severity(RefOf(issue.severity));
  return port.mc_issue_add(who.user, who.password, &record);
}

std::vector<std::string> LoadCategories(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                                        std::int64_t project) {
  std::vector<std::string> out;
  for (const std::string& name : port.mc_project_get_categories(who.user, who.password, project)) out.push_back(name);
  return out;
}

void SetMonitoring(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who, std::int64_t issue,
                   std::int64_t me, bool start) {
  // The monitor list is rebuilt from the service's current copy, not from what the desk showed.
  // Monitors added by others meanwhile are therefore kept.
  const auto now = LoadIssue(port, who, issue);
  std::vector<std::int64_t> ids;
  bool present = false;
  for (const auto* account : now->monitors()) {
    if (!account) continue;
    // `me` is noted as present. When stopping it is left out of `ids`, and when starting it is
    // kept where it already stands.
    if (account->id() == me) {
      present = true;
      if (!start) continue;
    }
    ids.push_back(account->id());
  }
  // Nothing is sent when the state already matches. For example, monitors {3, 7} with me 7 and
  // start false give ids {3}, which is sent. Starting with monitors {3} gives {3, 7}.
  if (start == present) return;  // already as asked
  if (start) ids.push_back(me);
  // The update owns the accounts from the start, so none is lost if one
  // cannot be made.
  NS_mantisconnect::IssueData update;
  // The array is sized for every id and handed to the update before any account is created. The
  // loop below fills its slots in place.
  update.set_monitors(soap::Adopt(NS_mantisconnect::AccountDataArray(ids.size())));
  NS_mantisconnect::AccountDataArray monitors = update.monitors();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto account = std::make_unique<NS_mantisconnect::AccountData>();
    account->set_id(ids[i]);
    // Each account is released into its slot only after its id is set, so the array holds it from
    // then on.
    monitors[static_cast<std::ptrdiff_t>(i)] = account.release();
  }
  port.mc_issue_update(who.user, who.password, issue, &update);
}

void AttachFiles(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who, std::int64_t issue,
                 const std::vector<std::string>& paths, soap::CallControl& control) {
  struct File {
    std::string name;
    soap::ByteArray bytes;
  };
  std::vector<File> files;
  // Every file is read completely before anything is sent. A read failure on any path throws, and
  // no attachment is added.
  for (const std::string& path : paths) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
      throw std::runtime_error("Cannot read " + path + ": " + file.errorString().toStdString());
    }
    const QByteArray data = file.readAll();
    // readAll cannot report failure by its return value alone, so the device error is checked
    // separately.
    if (file.error() != QFileDevice::NoError) {
      throw std::runtime_error("Cannot read " + path + ": " + file.errorString().toStdString());
    }
    // Only the file name, without its directory, becomes the attachment's name. An empty file
    // gives a zero-length array, and the copy below is skipped.
    File entry{QFileInfo(file).fileName().toStdString(), soap::ByteArray(static_cast<std::size_t>(data.size()))};
    if (!data.isEmpty()) std::memcpy(entry.bytes.data(), data.constData(), static_cast<std::size_t>(data.size()));
    files.push_back(std::move(entry));
  }
  // One scope covers all the uploads. Cancelling between files returns quietly with the earlier
  // files already attached.
  soap::CallControlScope scope(control);
  for (const File& file : files) {
    if (control.cancelled()) return;
    // Every file goes up with the same generic MIME type, whatever its contents.
    port.mc_issue_attachment_add(who.user, who.password, issue, file.name, "application/octet-stream", file.bytes);
  }
}

std::int64_t DownloadAttachment(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                                std::int64_t attachment, const std::string& path, soap::CallControl& control) {
  soap::ByteArray bytes;
  {
    // The scope covers only the fetch, so cancelling during the write to disk does not interrupt
    // the write itself.
    soap::CallControlScope scope(control);
    bytes = port.mc_issue_attachment_get(who.user, who.password, attachment);
  }
  QSaveFile file(QString::fromStdString(path));
  // Never write in place, also where the directory does not let a file be
  // made beside the target: then the download fails instead.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) {
    throw std::runtime_error("Cannot write " + path + ": " + file.errorString().toStdString());
  }
  const auto size = static_cast<qint64>(bytes.size());
  // An empty attachment skips the write and still commits, leaving an empty file at `path`.
  if (size > 0 && file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    const std::string error = file.errorString().toStdString();
    // Discards the temporary file so nothing is left under `path`, and the error text is taken
    // before the discard.
    file.cancelWriting();
    throw std::runtime_error("Cannot write " + path + ": " + error);
  }
  // A cancel that came after the bytes arrived still drops the file. 0 is returned instead of
  // throwing.
  if (control.cancelled()) {
    file.cancelWriting();
    return 0;
  }
  // commit is what puts the file under `path`; until then only the temporary file exists.
  if (!file.commit()) throw std::runtime_error("Cannot write " + path + ": " + file.errorString().toStdString());
  return size;
}

}  // namespace trackdesk::desk
