/*
 * Compares records member by member through their type descriptions, and uses that comparison to
 * build change-only records and to guard mc_issue_update. SameRecord, SameMember and SameArray
 * recurse into one another, and absent members are read as empty values. UpdateIssueIfUnchanged
 * first reads the issue with ReadIssue, compares it against the caller's starting state and only
 * then calls Send; UpdateCheck::kForce skips the read entirely.
 */
#include "mantisconnect/binding/GuardedUpdate.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "soap/Errors.h"
#include "soap/model/Ownership.h"
#include "soap/model/XSDateTime.h"

namespace NS_mantisconnect {

namespace {

using soap::MemberAccess;
using soap::MemberInfo;
using soap::RecordArrayStorage;
using soap::RecordBase;
using soap::ValueKind;
using soap::XSDateTime;

// Declared ahead because SameArray and SameMember recurse back into it for nested records.
bool SameRecord(const RecordBase* a, const RecordBase* b);

// A member's value, or its empty value when the record does not carry it.
template <class T>
T ValueOf(const RecordBase& record, const MemberInfo& m) {
  // Reading an absent member as T{} makes an unstored member and a stored empty one compare equal,
  // e.g. a missing summary and "".
  return record.IsStored(m.index) ? MemberAccess::Get<T>(record, m) : T{};
}

// Two nulls match; a null and a set date never do.
bool SameDate(const XSDateTime* a, const XSDateTime* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}

bool SameArray(const RecordArrayStorage& a, const RecordArrayStorage& b) {
  // Arrays of different length differ at once; otherwise elements are compared deep, pairwise and
  // in order, so a reordering counts as a change.
  if (a.length() != b.length()) return false;
  for (std::size_t i = 0; i < a.length(); ++i) {
    if (!SameRecord(a.begin()[i], b.begin()[i])) return false;
  }
  return true;
}

bool SameMember(const RecordBase& a, const RecordBase& b, const MemberInfo& m) {
  switch (m.kind) {
    case ValueKind::Integer:
      return ValueOf<std::int64_t>(a, m) == ValueOf<std::int64_t>(b, m);
    case ValueKind::Boolean:
      return ValueOf<bool>(a, m) == ValueOf<bool>(b, m);
    case ValueKind::Text:
      return ValueOf<std::string>(a, m) == ValueOf<std::string>(b, m);
    case ValueKind::Record:
      return SameRecord(ValueOf<RecordBase*>(a, m), ValueOf<RecordBase*>(b, m));
    case ValueKind::DateTime:
      return SameDate(ValueOf<XSDateTime*>(a, m), ValueOf<XSDateTime*>(b, m));
    case ValueKind::RecordArray:
      return SameArray(ValueOf<RecordArrayStorage>(a, m), ValueOf<RecordArrayStorage>(b, m));
    case ValueKind::ValueArray:
      // A value array holds integers or, for any other element kind, texts.
      if (m.array_type->element_kind == ValueKind::Integer) {
        const auto& x = ValueOf<soap::IntegerArrayStorage>(a, m);
        const auto& y = ValueOf<soap::IntegerArrayStorage>(b, m);
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
      } else {
        const auto& x = ValueOf<soap::TextArrayStorage>(a, m);
        const auto& y = ValueOf<soap::TextArrayStorage>(b, m);
        return std::equal(x.begin(), x.end(), y.begin(), y.end());
      }
    // Members of any other kind never count as changed.
    default:
      return true;
  }
}

bool SameRecord(const RecordBase* a, const RecordBase* b) {
  if (!a || !b) return a == b;
  // Classes are compared by the address of their type description; only after that check can a's
  // member list be used to read b.
  if (&a->record_type() != &b->record_type()) return false;
  for (const MemberInfo& m : a->record_type().members) {
    if (!SameMember(*a, *b, m)) return false;
  }
  return true;
}

void RequireSameClass(const RecordBase& a, const RecordBase& b) {
  // Same address test as SameRecord; the message names both classes.
  if (&a.record_type() != &b.record_type()) {
    throw std::invalid_argument("Records of different classes: " +
                                std::string(a.record_type().name) + " and " +
                                std::string(b.record_type().name));
  }
}

std::unique_ptr<IssueData> ReadIssue(MantisConnectPortType& port, const std::string& username,
                                     const std::string& password, std::int64_t issue_id) {
  // Adopt takes ownership of the returned issue; a null answer becomes soap::Error instead of a
  // null result.
  std::unique_ptr<IssueData> issue = soap::Adopt(port.mc_issue_get(username, password, issue_id));
  if (!issue) {
    throw soap::Error("Issue " + std::to_string(issue_id) + " was not returned by the service");
  }
  return issue;
}

GuardedUpdateResult Send(MantisConnectPortType& port, const std::string& username,
                         const std::string& password, std::int64_t issue_id,
                         const IssueData& changes, std::unique_ptr<IssueData> current) {
  GuardedUpdateResult out;
  out.current = std::move(current);
  out.result = port.mc_issue_update(username, password, issue_id, &changes);
  // sent is raised whatever mc_issue_update answered; a false answer shows only in result.
  out.sent = true;
  return out;
}

}  // namespace

std::vector<std::string> ChangedMembers(const RecordBase& before, const RecordBase& now) {
  RequireSameClass(before, now);
  std::vector<std::string> changed;
  for (const MemberInfo& m : before.record_type().members) {
    // Names follow the order of the type's member list.
    if (!SameMember(before, now, m)) changed.emplace_back(m.name);
  }
  return changed;
}

std::unique_ptr<IssueData> OnlyChanges(const IssueData& before, const IssueData& edited) {
  RequireSameClass(before, edited);
  // A full copy, then every member that did not change is put back to its
  // empty value and left out.
  std::unique_ptr<RecordBase> copy(soap::CloneRecord(edited));
  // Only changed members are written into this fresh record, so every other member of changes
  // stays absent.
  auto changes = std::make_unique<IssueData>();
  for (const MemberInfo& m : edited.record_type().members) {
    if (SameMember(before, edited, m)) continue;
    RecordBase& to = *changes;
    switch (m.kind) {
      case ValueKind::Integer:
        MemberAccess::Integer(to, m) = MemberAccess::Get<std::int64_t>(*copy, m);
        break;
      case ValueKind::Boolean:
        MemberAccess::Boolean(to, m) = MemberAccess::Get<bool>(*copy, m);
        break;
      case ValueKind::Text:
        MemberAccess::Text(to, m) = MemberAccess::Get<std::string>(*copy, m);
        break;
      case ValueKind::Record:
        // The nested record is moved out of the clone, leaving null there, so the clone no longer
        // holds it when it is destroyed at return.
        MemberAccess::Record(to, m) = std::exchange(MemberAccess::Record(*copy, m), nullptr);
        break;
      case ValueKind::DateTime:
        MemberAccess::DateTime(to, m) = std::exchange(MemberAccess::DateTime(*copy, m), nullptr);
        break;
      case ValueKind::RecordArray:
        MemberAccess::Array(to, m) = std::exchange(MemberAccess::Array(*copy, m), {});
        break;
      case ValueKind::ValueArray:
        if (m.array_type->element_kind == ValueKind::Integer) {
          // Value arrays are copied rather than moved out of the clone.
          MemberAccess::Integers(to, m) = MemberAccess::Get<soap::IntegerArrayStorage>(*copy, m);
        } else {
          MemberAccess::Texts(to, m) = MemberAccess::Get<soap::TextArrayStorage>(*copy, m);
        }
        break;
      default:
        break;
    }
    // The flag is raised even when the new value is empty: clearing a summary from "a" to ""
    // yields a stored "" that mc_issue_update sends.
    MemberAccess::MarkStored(to, m);
  }
  return changes;
}

GuardedUpdateResult UpdateIssueIfUnchanged(MantisConnectPortType& port,
                                           const std::string& username,
                                           const std::string& password, std::int64_t issue_id,
                                           const IssueData& changes, const IssueData& before,
                                           UpdateCheck check) {
  // Forced: no read and no comparison, so current stays null and changed stays empty.
  if (check == UpdateCheck::kForce) return Send(port, username, password, issue_id, changes, {});
  std::unique_ptr<IssueData> current = ReadIssue(port, username, password, issue_id);
  // Every member counts, last_updated included, so a second edit within the same second still
  // shows.
  std::vector<std::string> changed = ChangedMembers(before, *current);
  // Nothing differs: the update is sent and the read issue goes back with it.
  if (changed.empty()) return Send(port, username, password, issue_id, changes, std::move(current));
  // Something differs: sent and result stay false and nothing is sent.
  GuardedUpdateResult out;
  out.changed = std::move(changed);
  out.current = std::move(current);
  return out;
}

GuardedUpdateResult UpdateIssueIfUnchanged(MantisConnectPortType& port,
                                           const std::string& username,
                                           const std::string& password, std::int64_t issue_id,
                                           const IssueData& changes,
                                           const soap::XSDateTime* last_updated,
                                           UpdateCheck check) {
  if (check == UpdateCheck::kForce) return Send(port, username, password, issue_id, changes, {});
  std::unique_ptr<IssueData> current = ReadIssue(port, username, password, issue_id);
  // A null last_updated matches only an issue that carries none.
  if (SameDate(last_updated, current->last_updated())) {
    return Send(port, username, password, issue_id, changes, std::move(current));
  }
  GuardedUpdateResult out;
  // Only the date is known, so it is the one member that can be named.
  out.changed = {"last_updated"};
  out.current = std::move(current);
  return out;
}

}  // namespace NS_mantisconnect
