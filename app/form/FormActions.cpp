/*
 * Carries out the form's service actions on a worker thread. Each action opens one port from the
 * session, calls the service with the session's credentials, and turns what comes back into plain
 * values. FetchIssue reads one issue and throws when nothing is returned. GlanceOf condenses an
 * issue for the window and keeps a snapshot of it. WithId builds the status and resolution
 * references that the update sends.
 */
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
  // A null answer means the service sent no record, so the action stops here instead of
  // dereferencing it.
  if (!issue) {
    throw std::runtime_error("Issue " + std::to_string(issue_id) +
                             " was not returned by the service");
  }
  return issue;
}

IssueGlance GlanceOf(const IssueData& issue, std::int64_t issue_id) {
  // Falls back to the asked id when the record has no stored id. The snapshot is built from
  // soap::Clone's result, not from the record, whose owner is destroyed when the action ends.
  return {issue.id_stored() ? issue.id() : issue_id, issue.summary(), RefText(issue.status()),
          RefText(issue.resolution()), IssueSnapshot(soap::Clone(&issue))};
}

// A copy of `ref` with `id`, or a reference with only `id` for none.
std::unique_ptr<ObjectRef> WithId(const ObjectRef* ref, std::int64_t id) {
  // With a reference, its copy keeps the name beside the new id; without one, the reference
  // carries the id alone.
  auto copy = ref ? soap::Clone(ref) : std::make_unique<ObjectRef>();
  copy->set_id(id);
  return copy;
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
                                    std::int64_t status_id, std::int64_t resolution_id,
                                    const IssueSnapshot& shown) {
  const auto port = session.OpenPort();
  const Credentials& account = session.credentials();
  UpdateResult result;
  {
    std::unique_ptr<IssueData> read;
    // Without a shown snapshot, the issue is read now, and `read` keeps that record alive until
    // the block ends.
    const IssueData* base = shown.get();
    if (!base) {
      read = FetchIssue(*port, account, issue_id);
      base = read.get();
    }
    // An issue without these references still gets the chosen values.
    IssueData changes;
    changes.set_status(WithId(base->status(), status_id));
    changes.set_resolution(WithId(base->resolution(), resolution_id));
    // kIfUnchanged checks the live issue against the shown one before sending. kForce is used when
    // `base` was only just read, so there is nothing older to compare.
    NS_mantisconnect::GuardedUpdateResult sent = NS_mantisconnect::UpdateIssueIfUnchanged(
        *port, account.user, account.password, issue_id, changes, *base,
        shown ? NS_mantisconnect::UpdateCheck::kIfUnchanged : NS_mantisconnect::UpdateCheck::kForce);
    // Nothing was sent. The caller gets the differing members and the issue as it is now, and no
    // read-back happens.
    if (!sent.sent) {
      result.sent = false;
      result.changed = std::move(sent.changed);
      result.issue = GlanceOf(*sent.current, issue_id);
      return result;
    }
  }
  // The update has already happened, so a failing read-back is stored in the result rather than
  // thrown.
  try {
    result.issue = GlanceOf(*FetchIssue(*port, account, issue_id), issue_id);
  } catch (...) {
    result.read_back_error = std::current_exception();
  }
  return result;
}

}  // namespace trackdesk
