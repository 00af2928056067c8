// Editing an issue without undoing someone else's change.
//
// mc_issue_update writes every member of the record it is sent over what the
// service holds. An edit that reads an issue, changes it and sends it back
// therefore reverts whatever another user changed in between. The helpers
// here send an edit only when the issue is still as it was when the edit
// began, and otherwise send nothing and say what changed:
//
//   auto before = Adopt(port->mc_issue_get(user, password, 12938));  // shown to the user
//   IssueData changes;                              // only the members the user changed
//   changes.set_summary("Combo box keeps its selection");
//   GuardedUpdateResult r = UpdateIssueIfUnchanged(*port, user, password, 12938, changes, *before);
//   if (!r.sent) { /* r.changed names what moved, r.current is the issue now: show, retry */ }
//
// A record with only the changed members (their presence flags raised, the
// others left out) is the safe thing to send: the service keeps the members
// it is not sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/Records.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

// The members, in declaration order, whose values differ between two
// records of the same class: texts, numbers and booleans by value, nested
// records, dates and the records of arrays deep and in order. A member that
// a record does not carry counts as its empty value (0, false, "", none).
// Throws std::invalid_argument when the records are of different classes.
std::vector<std::string> ChangedMembers(const soap::RecordBase& before,
                                        const soap::RecordBase& now);

// A record of the same class holding only the members whose values differ
// between `before` and `edited`, copied from `edited` with their presence
// flags raised: what an edit of `before` into `edited` needs to send. The
// caller owns it. Throws std::invalid_argument like ChangedMembers.
std::unique_ptr<IssueData> OnlyChanges(const IssueData& before, const IssueData& edited);

enum class UpdateCheck {
  kIfUnchanged,  // read the issue first; send only when it is as the edit began
  kForce,        // send without reading or comparing
};

struct GuardedUpdateResult {
  // True when mc_issue_update was called; `result` is then what it answered.
  bool sent = false;
  bool result = false;
  // When not sent: the members that differ between the issue as the edit
  // began and as it is now (ChangedMembers); "last_updated" among them when
  // that moved.
  std::vector<std::string> changed;
  // The issue as it was read just before deciding (null when forced); the
  // caller's. When not sent, an edit can begin again from it.
  std::unique_ptr<IssueData> current;
};

// Sends `changes` (the members whose presence flags are raised) as the new
// state of issue `issue_id`, but only when the issue is still as `before`
// shows it: it reads the issue through `port` and sends when its
// last_updated equals before.last_updated() and no member differs from
// `before` (which also catches a second change within the same second of
// last_updated). Otherwise nothing is sent and the result names what
// changed. With UpdateCheck::kForce it sends at once.
//
// Between the read and the update there is one request's round trip in which
// another change can still land, since the service offers no conditional
// update; sending only the changed members keeps such a change to any other
// member. Throws what the port throws, and soap::Error when the service
// returns no issue.
GuardedUpdateResult UpdateIssueIfUnchanged(MantisConnectPortType& port,
                                           const std::string& username,
                                           const std::string& password, std::int64_t issue_id,
                                           const IssueData& changes, const IssueData& before,
                                           UpdateCheck check = UpdateCheck::kIfUnchanged);

// The same when only the last_updated of the issue as the edit began is
// known (null: the edit began from an issue that carried none). Sends when
// the issue's last_updated is still `last_updated`; otherwise `changed` is
// {"last_updated"} and `current` shows the issue now.
GuardedUpdateResult UpdateIssueIfUnchanged(MantisConnectPortType& port,
                                           const std::string& username,
                                           const std::string& password, std::int64_t issue_id,
                                           const IssueData& changes,
                                           const soap::XSDateTime* last_updated,
                                           UpdateCheck check = UpdateCheck::kIfUnchanged);

}  // namespace NS_mantisconnect
