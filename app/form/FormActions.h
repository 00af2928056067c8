// What the designed form asks of the service, one function per action. They
// run on a worker thread: each takes a session (which says how to reach the
// service and under which account) and plain values, obtains one port,
// returns plain values and keeps nothing; records never leave them.
// Failures are the binding's exceptions.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "common/RecordText.h"
#include "common/Session.h"

namespace trackdesk {

struct StartupData {
  std::string version;
  std::vector<ListEntry> statuses;
  std::vector<ListEntry> resolutions;
};

// An issue as the window shows it. The status and resolution are their
// names, or their ids when the service sent no name; "none" when the issue
// has no such reference.
struct IssueGlance {
  std::int64_t id = 0;
  std::string summary;
  std::string status;
  std::string resolution;
};

struct UpdateResult {
  // The issue as read back after the update; valid unless read_back_error.
  IssueGlance issue;
  std::exception_ptr read_back_error;
};

// The service's version, then its status list and its resolution list under
// the session's account, in the service's order.
StartupData FetchStartupData(const Session& session);

// Reads issue `issue_id`.
IssueGlance LookUpIssue(const Session& session, std::int64_t issue_id);

// Fetches the issue, gives its status and resolution the chosen ids, sends it
// back whole, and reads it again to learn what the service made of it. Only
// the read-back may fail without throwing: the update has happened then.
UpdateResult SetStatusAndResolution(const Session& session, std::int64_t issue_id,
                                    std::int64_t status_id, std::int64_t resolution_id);

}  // namespace trackdesk
