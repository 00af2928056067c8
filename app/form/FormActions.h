// What the designed form asks of the service, one function per action. They
// run on a worker thread: each takes a session (which says how to reach the
// service and under which account) and plain values, obtains one port,
// returns plain values and keeps nothing. The records the service returns
// end with the action; the one exception is IssueSnapshot, a copy of an
// issue as the window showed it, which the window keeps without reading it
// and hands back to the update. Failures are the binding's exceptions.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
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

// A copy of an issue as it was read: what an update of it checks that the
// issue still is before sending anything.
using IssueSnapshot = std::shared_ptr<const NS_mantisconnect::IssueData>;

// An issue as the window shows it. The status and resolution are their
// names, or their ids when the service sent no name; "none" when the issue
// has no such reference.
struct IssueGlance {
  std::int64_t id = 0;
  std::string summary;
  std::string status;
  std::string resolution;
  IssueSnapshot read;  // the issue as read, whole
};

struct UpdateResult {
  // False when the issue had changed since it was shown: nothing was sent,
  // `changed` names the members that differ (NS_mantisconnect::ChangedMembers)
  // and `issue` is the issue as it is now.
  bool sent = true;
  std::vector<std::string> changed;
  // When sent, the issue as read back after the update; valid unless
  // read_back_error.
  IssueGlance issue;
  std::exception_ptr read_back_error;
};

// The service's version, then its status list and its resolution list under
// the session's account, in the service's order.
StartupData FetchStartupData(const Session& session);

// Reads issue `issue_id`.
IssueGlance LookUpIssue(const Session& session, std::int64_t issue_id);

// Gives the issue the chosen status and resolution ids and reads it again to
// learn what the service made of it. Only the status and the resolution are
// sent (with the names they had beside the new ids), so the service keeps
// every other member as it is. With `shown` (the issue as the user saw it),
// nothing is sent when the issue has changed since: the result says what
// changed. Without it, the issue is read and updated at once. Only the
// read-back may fail without throwing: the update has happened then.
UpdateResult SetStatusAndResolution(const Session& session, std::int64_t issue_id,
                                    std::int64_t status_id, std::int64_t resolution_id,
                                    const IssueSnapshot& shown = {});

}  // namespace trackdesk
