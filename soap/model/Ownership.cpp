/*
 * Deep-copies records and dates, and frees what record slots own. CloneRecord walks the type's
 * member table, copying each member by kind, recursing into nested records and record arrays, and
 * carrying over each stored mark. ReplaceOwned and DestroyElements delete what a slot held unless
 * the new value still refers to it.
 */
#include "soap/model/Ownership.h"

#include <algorithm>
#include <string>
#include <vector>

namespace soap {
namespace {

bool Holds(const RecordArrayStorage& items, const RecordBase* record) {
  return std::find(items.begin(), items.end(), record) != items.end();
}

}  // namespace

RecordBase* CloneRecord(const RecordBase& record) {
  const RecordType& type = record.record_type();
  // The unique_ptr frees the copy if copying a member throws.
  std::unique_ptr<RecordBase> copy(type.create());
  for (const MemberInfo& m : type.members) {
    switch (m.kind) {
      case ValueKind::Integer:
        MemberAccess::Integer(*copy, m) = MemberAccess::Get<std::int64_t>(record, m);
        break;
      case ValueKind::Boolean:
        MemberAccess::Boolean(*copy, m) = MemberAccess::Get<bool>(record, m);
        break;
      case ValueKind::Text:
        MemberAccess::Text(*copy, m) = MemberAccess::Get<std::string>(record, m);
        break;
      case ValueKind::Record:
        // A null nested record stays null in the copy.
        if (const RecordBase* nested = MemberAccess::Get<RecordBase*>(record, m)) {
          MemberAccess::Record(*copy, m) = CloneRecord(*nested);
        }
        break;
      case ValueKind::DateTime:
        MemberAccess::DateTime(*copy, m) = Clone(MemberAccess::Get<XSDateTime*>(record, m)).release();
        break;
      case ValueKind::RecordArray:
        MemberAccess::Array(*copy, m) =
            detail::CloneElements(MemberAccess::Get<RecordArrayStorage>(record, m));
        break;
      case ValueKind::ValueArray:
        // A copy of its own: a value array shares element writes with its copies.
        if (m.array_type->element_kind == ValueKind::Integer) {
          const IntegerArrayStorage& from = MemberAccess::Get<IntegerArrayStorage>(record, m);
          MemberAccess::Integers(*copy, m) =
              IntegerArrayStorage(std::vector<std::int64_t>(from.begin(), from.end()));
        } else {
          const TextArrayStorage& from = MemberAccess::Get<TextArrayStorage>(record, m);
          MemberAccess::Texts(*copy, m) =
              TextArrayStorage(std::vector<std::string>(from.begin(), from.end()));
        }
        break;
      case ValueKind::Bytes:
        break;
    }
    // The copy keeps each member's stored mark as the source has it.
    if (record.IsStored(m.index)) MemberAccess::MarkStored(*copy, m);
  }
  return copy.release();
}

std::unique_ptr<XSDateTime> Clone(const XSDateTime* date) {
  return std::unique_ptr<XSDateTime>(date ? new XSDateTime(*date) : nullptr);
}

namespace detail {

RecordArrayStorage CloneElements(const RecordArrayStorage& items) {
  // Elements start null, so null source elements stay null and cleanup after a throw deletes only
  // clones already made.
  RecordArrayStorage copies(items.length());
  try {
    for (std::size_t i = 0; i < items.length(); ++i) {
      if (items.begin()[i]) copies.begin()[i] = CloneRecord(*items.begin()[i]);
    }
  } catch (...) {
    // keep is empty, so every clone made so far is deleted.
    DestroyElements(copies, {});
    throw;
  }
  return copies;
}

void DestroyElements(const RecordArrayStorage& items, const RecordArrayStorage& keep) noexcept {
  // One nonempty shared block holds every element of keep, so nothing is freed.
  if (items.shares_storage_with(keep) && !items.empty()) return;
  for (RecordBase* record : items) {
    // Elements also in keep survive: replacing [a, b] with [b, c] deletes only a.
    if (!Holds(keep, record)) delete record;
  }
}

}  // namespace detail

void RecordBase::ReplaceOwned(RecordBase*& slot, RecordBase* value) noexcept {
  RecordBase* old = std::exchange(slot, value);
  // Assigning the pointer a slot already holds keeps it alive.
  if (old != value) delete old;
}

void RecordBase::ReplaceOwned(XSDateTime*& slot, XSDateTime* value) noexcept {
  XSDateTime* old = std::exchange(slot, value);
  if (old != value) delete old;
}

void RecordBase::ReplaceOwned(RecordArrayStorage& slot, const RecordArrayStorage& value) noexcept {
  // old holds the previous block; elements the new value reuses are not deleted.
  RecordArrayStorage old = std::exchange(slot, value);
  detail::DestroyElements(old, slot);
}

}  // namespace soap
