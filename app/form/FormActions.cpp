#include "form/FormActions.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace trackdesk {

namespace {

using NS_mantisconnect::IssueData;
using NS_mantisconnect::MantisConnectPortType;
using NS_mantisconnect::ObjectRef;

std::unique_ptr<IssueData> FetchIssue(MantisConnectPortType& port, const Credentials& account,
                                      std::int64_t issue_id) {
  std::unique_ptr<IssueData> issue =
      Adopt(port.mc_issue_get(account.user, account.password, issue_id));
  if (!issue) {
    throw std::runtime_error("Issue " + std::to_string(issue_id) +
                             " was not returned by the service");
  }
  return issue;
}

IssueGlance GlanceOf(const IssueData& issue, std::int64_t issue_id) {
  return {issue.id_stored() ? issue.id() : issue_id, issue.summary(), RefText(issue.status()),
          RefText(issue.resolution())};
}

}  // namespace

StartupData FetchStartupData(const Session& session) {
  const auto port = session.OpenPort();
  const Credentials& account = session.credentials();
  StartupData data;
  data.version = port->mc_version();
  // The records of a returned array are the caller's: the owners that Adopt
  // returns destroy them once the list has been read, also when reading fails.
  data.statuses =
      ListEntries(Adopt(port->mc_enum_status(account.user, account.password)).get(), "status");
  data.resolutions = ListEntries(
      Adopt(port->mc_enum_resolutions(account.user, account.password)).get(), "resolution");
  return data;
}

IssueGlance LookUpIssue(const Session& session, std::int64_t issue_id) {
  const auto port = session.OpenPort();
  return GlanceOf(*FetchIssue(*port, session.credentials(), issue_id), issue_id);
}

UpdateResult SetStatusAndResolution(const Session& session, std::int64_t issue_id,
                                    std::int64_t status_id, std::int64_t resolution_id) {
  const auto port = session.OpenPort();
  const Credentials& account = session.credentials();
  {
    const auto issue = FetchIssue(*port, account, issue_id);
    // An issue sent without these references still gets the chosen values.
    if (!issue->status()) issue->set_status(new ObjectRef);
    issue->status()->set_id(status_id);
    if (!issue->resolution()) issue->set_resolution(new ObjectRef);
    issue->resolution()->set_id(resolution_id);
    port->mc_issue_update(account.user, account.password, issue_id, issue.get());
  }
  UpdateResult result;
  try {
    result.issue = GlanceOf(*FetchIssue(*port, account, issue_id), issue_id);
  } catch (...) {
    result.read_back_error = std::current_exception();
  }
  return result;
}

}  // namespace trackdesk
