/*
 * Service actions that each open their own port through a factory and act under the given account.
 * FetchStartupData reads the version and the status and resolution lists. LookUpIssue returns a
 * short view of one issue. SetStatusAndResolution fetches an issue, sets its references, sends it
 * back and reads it again. OpenPort turns both an empty factory and a null port into the same
 * runtime_error.
 */
#include "ServiceActions.h"

#include <stdexcept>
#include <utility>

namespace trackdesk {

namespace {

using NS_mantisconnect::IssueData;
using NS_mantisconnect::MantisConnectPortType;
using NS_mantisconnect::ObjectRef;
using NS_mantisconnect::ObjectRefArray;

std::shared_ptr<MantisConnectPortType> OpenPort(const PortFactory& factory) {
  auto port = factory ? factory() : nullptr;
  if (!port) throw std::runtime_error("No connection to the service could be set up");
  return port;
}

std::vector<ListEntry> Entries(const ObjectRefArray& refs, const char* list) {
  std::vector<ListEntry> entries;
  entries.reserve(refs.length());
  // A null record aborts the whole list, for example "The service sent an empty entry in the
  // status list".
  for (const ObjectRef* ref : refs) {
    if (!ref) {
      throw std::runtime_error(std::string("The service sent an empty entry in the ") + list +
                               " list");
    }
    entries.push_back({ref->id(), ref->name()});
  }
  return entries;
}

std::unique_ptr<IssueData> FetchIssue(MantisConnectPortType& port, const std::string& user,
                                      const std::string& password, std::int64_t issue_id) {
  std::unique_ptr<IssueData> issue = Adopt(port.mc_issue_get(user, password, issue_id));
  if (!issue) {
    throw std::runtime_error("Issue " + std::to_string(issue_id) +
                             " was not returned by the service");
  }
  return issue;
}

std::string RefText(const ObjectRef* ref) {
  if (!ref) return "none";
  // A null reference reads "none", and a reference with an empty name shows its id, so id 80
  // becomes "80".
  return ref->name().empty() ? std::to_string(ref->id()) : ref->name();
}

IssueGlance GlanceOf(const IssueData& issue, std::int64_t issue_id) {
  // The id in the response is used when it was sent; otherwise the requested id is used.
  return {issue.id_stored() ? issue.id() : issue_id, issue.summary(), RefText(issue.status()),
          RefText(issue.resolution())};
}

}  // namespace

StartupData FetchStartupData(const PortFactory& factory, const std::string& user,
                             const std::string& password) {
  const auto port = OpenPort(factory);
  StartupData data;
  // The version is read first, so a failure here stops the work before either list is asked for.
  data.version = port->mc_version();
  // The records of a returned array are the caller's: the owners that Adopt
  // returns destroy them once the list has been read, also when reading fails.
  data.statuses = Entries(Adopt(port->mc_enum_status(user, password)).get(), "status");
  data.resolutions =
      Entries(Adopt(port->mc_enum_resolutions(user, password)).get(), "resolution");
  return data;
}

IssueGlance LookUpIssue(const PortFactory& factory, const std::string& user,
                        const std::string& password, std::int64_t issue_id) {
  const auto port = OpenPort(factory);
  return GlanceOf(*FetchIssue(*port, user, password, issue_id), issue_id);
}

UpdateResult SetStatusAndResolution(const PortFactory& factory, const std::string& user,
                                    const std::string& password, std::int64_t issue_id,
                                    std::int64_t status_id, std::int64_t resolution_id) {
  const auto port = OpenPort(factory);
  {
    const auto issue = FetchIssue(*port, user, password, issue_id);
    // An issue sent without these references still gets the chosen values.
    if (!issue->status()) issue->set_status(new ObjectRef);
    issue->status()->set_id(status_id);
    if (!issue->resolution()) issue->set_resolution(new ObjectRef);
    issue->resolution()->set_id(resolution_id);
    port->mc_issue_update(user, password, issue_id, issue.get());
  }
  UpdateResult result;
  // By now the update has gone through, so a failed read-back is stored rather than thrown;
  // `issue` then keeps its default value.
  try {
    result.issue = GlanceOf(*FetchIssue(*port, user, password, issue_id), issue_id);
  } catch (...) {
    result.read_back_error = std::current_exception();
  }
  return result;
}

}  // namespace trackdesk
