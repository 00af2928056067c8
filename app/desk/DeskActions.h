// What the desk asks of the service, one function per action. They run on
// a worker thread: each takes the port and the credentials, makes its calls
// and returns plain values (or a record that the GUI thread only reads);
// failures are the binding's exceptions.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Session.h"
#include "desk/ActionsPanel.h"
#include "desk/IssueRow.h"
#include "desk/NotesPanel.h"
#include "mantisconnect/binding/mantisconnect.h"
#include "soap/CallControl.h"

namespace trackdesk::desk {

using trackdesk::Credentials;

struct Named {
  std::int64_t id = 0;
  std::string name;
};

struct ProjectNode {
  std::int64_t id = 0;
  std::string name;
  std::vector<ProjectNode> children;
};

// What the server has of the newer operations the desk uses. kUnknown
// (no service description to read) means: try, and learn from the answer.
struct ServerFeatures {
  NS_mantisconnect::Support login = NS_mantisconnect::Support::kUnknown;    // mc_login
  NS_mantisconnect::Support history = NS_mantisconnect::Support::kUnknown;  // mc_issue_get_history
  NS_mantisconnect::Support search = NS_mantisconnect::Support::kUnknown;   // mc_filter_search_issue_headers
};

// What the desk learns once, at sign-in.
struct SignInData {
  ServerFeatures features;
  // The signed-in account's id from mc_login; 0 when the server lacks it.
  std::int64_t me = 0;
  std::vector<ProjectNode> projects;
  std::vector<Named> statuses;
  std::vector<Named> resolutions;
  std::vector<Named> priorities;
  std::vector<Named> severities;
};

struct StoredFilter {
  std::int64_t id = 0;
  std::string name;
  bool is_public = false;
  std::string owner;
};

// The lists of one project: who may handle its issues, its categories,
// versions and stored filters.
struct ProjectLists {
  std::int64_t project = 0;
  std::vector<Named> users;
  std::vector<std::string> categories;
  std::vector<std::string> versions;
  std::vector<StoredFilter> filters;
};

struct HeaderPage {
  std::vector<HeaderRow> rows;
  // Fewer rows than asked for: the list ends here.
  bool last = false;
};

// One entry of an issue's change log, as the service keeps it: raw values
// (ids, not names) and the time in Unix seconds.
struct HistoryEntry {
  std::int64_t date = 0;
  std::int64_t user = 0;
  std::string user_name;
  std::string field;
  std::int64_t type = 0;
  std::string old_value;
  std::string new_value;
};

// A new issue as the form has it.
struct NewIssue {
  std::int64_t project = 0;
  std::string category;  // empty: none
  std::string summary;
  std::string description;
  std::int64_t priority = 0;  // 0: the service's default
  std::int64_t severity = 0;
};

// What the filter bar asks the server for while the list is not whole.
struct SearchCriteria {
  std::int64_t project = 0;
  std::string text;           // matched by the server in the issues' texts
  std::int64_t handler = 0;   // 0: anyone
  std::int64_t reporter = 0;  // 0: anyone
  std::int64_t hide_status = 0;  // 0: none hidden
};

// Checks the credentials and reads the projects and the lists that name the
// values of every issue. A wrong password fails here. It also learns which
// of the newer operations the server has and, where it has mc_login, who
// the account is.
SignInData SignIn(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who);

ProjectLists LoadProjectLists(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                              std::int64_t project);

// Page `page` (from 1) of the short form of the project's issues, or of the
// issues stored filter `filter` selects when it is not 0.
HeaderPage LoadHeaderPage(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                          std::int64_t project, std::int64_t filter, std::int64_t page, std::int64_t per_page);

// The change log of the issue, oldest first. Throws
// soap::OperationUnavailableError when the server lacks it.
std::vector<HistoryEntry> LoadHistory(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                                      std::int64_t issue);

// The first `limit` issues (most recently changed first) matching
// `criteria`, searched by the server in the whole project. Throws
// soap::OperationUnavailableError when the server lacks the search.
HeaderPage SearchHeaders(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                         const SearchCriteria& criteria, std::int64_t limit);

// The issue whole; throws std::runtime_error when the service sends none.
std::shared_ptr<const NS_mantisconnect::IssueData> LoadIssue(NS_mantisconnect::MantisConnectPortType& port,
                                                             const Credentials& who, std::int64_t issue);

// Adds a note; returns its id.
std::int64_t AddNote(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who, std::int64_t issue,
                     const std::string& text, bool is_private);

// Changes an own note as `edit` says, sending only what changed, unless
// the note changed on the service since it was shown (or is gone): then
// nothing is sent and UpdateConflict is thrown with the issue as it is now.
// Returns the issue as the service stored it.
std::shared_ptr<const NS_mantisconnect::IssueData> EditNote(NS_mantisconnect::MantisConnectPortType& port,
                                                            const Credentials& who, std::int64_t issue,
                                                            const NoteEdit& edit);

// Deletes note `note` unless its text is no longer `seen_text` (or it is
// gone): then nothing is sent and UpdateConflict is thrown. Returns the
// issue as the service holds it after.
std::shared_ptr<const NS_mantisconnect::IssueData> DeleteNote(NS_mantisconnect::MantisConnectPortType& port,
                                                              const Credentials& who, std::int64_t issue,
                                                              std::int64_t note, const std::string& seen_text);

// Reports `issue`; returns its id.
std::int64_t ReportIssue(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                         const NewIssue& issue);

// The categories of `project`.
std::vector<std::string> LoadCategories(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                                        std::int64_t project);

// Sends the changed fields of `seen` (the issue as the desk showed it), and
// nothing else, unless the issue changed on the service since it was read
// (NS_mantisconnect::UpdateIssueIfUnchanged). Then nothing is sent and
// UpdateConflict is thrown, naming what changed. Returns the issue as the
// service stored it.
std::shared_ptr<const NS_mantisconnect::IssueData> ApplyChanges(NS_mantisconnect::MantisConnectPortType& port,
                                                                const Credentials& who,
                                                                const NS_mantisconnect::IssueData& seen,
                                                                const FieldChanges& changes);

// Adds the signed-in account (`me`) to the issue's monitors, or takes it
// off; the other monitors stay as the service has them now.
void SetMonitoring(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who, std::int64_t issue,
                   std::int64_t me, bool start);

// Attaches the files at `paths` to the issue, one call each, named by
// their file names. Every file is read before the first is sent; a file
// that cannot be read fails the whole action, and nothing is sent. Each
// call reports to `control`; once it is cancelled, the call under way ends
// with soap::CallCancelled and the rest are not sent.
void AttachFiles(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who, std::int64_t issue,
                 const std::vector<std::string>& paths, soap::CallControl& control);

// Reads attachment `attachment` and writes its bytes to `path`: to a
// temporary file beside it first, renamed to `path` only when every byte is
// written, so that a failure (or `control` cancelled before the end, which
// ends the call with soap::CallCancelled) leaves no file, whole or partial,
// under that name. The call reports to `control`. Returns the number of
// bytes.
std::int64_t DownloadAttachment(NS_mantisconnect::MantisConnectPortType& port, const Credentials& who,
                                std::int64_t attachment, const std::string& path, soap::CallControl& control);

// Someone else changed the issue after the desk read it.
class UpdateConflict : public std::runtime_error {
 public:
  UpdateConflict(const std::string& message, std::shared_ptr<const NS_mantisconnect::IssueData> current)
      : std::runtime_error(message), current_(std::move(current)) {}
  // The issue as the service holds it now.
  const std::shared_ptr<const NS_mantisconnect::IssueData>& current() const noexcept { return current_; }

 private:
  std::shared_ptr<const NS_mantisconnect::IssueData> current_;
};

}  // namespace trackdesk::desk
