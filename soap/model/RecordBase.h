// The base of every record class and the member description that the
// encoder, the decoder and the destructors work through.
//
// Every record class publishes a static RecordType table of its members
// (the classes are generated from codegen/RecordTable.cpp). Everything
// generic about records - encoding, decoding, copying, destruction - reads
// that table and touches members only through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "soap/model/DynArray.h"
#include "soap/model/RecordPool.h"
#include "soap/model/ValueKind.h"

namespace soap {

class RecordBase;
class XSDateTime;
struct RecordType;

// Storage of a record array member: shared pointers to records.
using RecordArrayStorage = DynArray<RecordBase*>;

// Storage of a value array member: TextArray or IntegerArray (RecordArray.h).
using TextArrayStorage = DynArray<std::string>;
using IntegerArrayStorage = DynArray<std::int64_t>;

struct MemberInfo {
  std::string_view name;           // element name on the wire
  ValueKind kind;                  // any but Bytes
  bool optional;                   // written only when its presence flag is raised
  const RecordType* record_type;   // class of a nested record or of array elements
  void* (*field)(RecordBase&) noexcept;  // address of the member's storage
  unsigned index;                  // position in declaration order (also its flag bit)
  std::string_view description = {};  // what it holds, a few words
  const ArrayType* array_type = nullptr;  // ValueArray: what its elements are
  std::string_view wire_type = {};        // xsi:type written when not the kind's usual one
};

struct RecordType {
  std::string_view name;  // C++ class name, also the default XML type name
  RecordBase* (*create)();
  std::span<const MemberInfo> members;
  bool has_presence_flags;  // false: every member is always present
  std::string_view description = {};  // what the record is, one line
};

class RecordBase {
 public:
  RecordBase() noexcept = default;
  RecordBase(const RecordBase&) = delete;
  RecordBase& operator=(const RecordBase&) = delete;
  virtual ~RecordBase();

  // Records come from size-class pools (RecordPool.h): a response makes
  // many of them and their owner frees them together. `delete` of any
  // record, through any pointer type, on any thread, gives the memory back.
  static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { detail::PoolFree(p, size); }
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(p, align);
  }

  // The description of this record's class.
  virtual const RecordType& record_type() const noexcept = 0;

  // Presence flag of the member at `index` (always true for classes
  // without presence flags).
  bool IsStored(unsigned index) const noexcept {
    return !record_type().has_presence_flags || ((present_ >> index) & 1u);
  }

 protected:
  void MarkStored(unsigned index) noexcept { present_ |= (std::uint64_t{1} << index); }
  bool FlagRaised(unsigned index) const noexcept { return (present_ >> index) & 1u; }

  // Destroys the objects the members own, in the order records are torn
  // down: nested records and dates in member order, then the elements of
  // each record array in member order. Arrays and texts are released by the
  // members' own destructors afterwards, in reverse member order.
  void DestroyOwnedMembers() noexcept;

  // Store `value` in a member and destroy what the member held before
  // (unless it is the same object; for arrays, the records that `value`
  // holds too are kept).
  static void ReplaceOwned(RecordBase*& slot, RecordBase* value) noexcept;
  static void ReplaceOwned(XSDateTime*& slot, XSDateTime* value) noexcept;
  static void ReplaceOwned(RecordArrayStorage& slot, const RecordArrayStorage& value) noexcept;

 private:
  friend class MemberAccess;
  std::uint64_t present_ = 0;
};

// Generic, table-driven access to a record's members. Setting through here
// is exactly what the typed setter does: store, then raise the flag.
class MemberAccess {
 public:
  static std::int64_t& Integer(RecordBase& r, const MemberInfo& m) { return Ref<std::int64_t>(r, m); }
  static bool& Boolean(RecordBase& r, const MemberInfo& m) { return Ref<bool>(r, m); }
  static std::string& Text(RecordBase& r, const MemberInfo& m) { return Ref<std::string>(r, m); }
  static RecordBase*& Record(RecordBase& r, const MemberInfo& m) { return Ref<RecordBase*>(r, m); }
  static XSDateTime*& DateTime(RecordBase& r, const MemberInfo& m) { return Ref<XSDateTime*>(r, m); }
  static RecordArrayStorage& Array(RecordBase& r, const MemberInfo& m) {
    return Ref<RecordArrayStorage>(r, m);
  }
  static TextArrayStorage& Texts(RecordBase& r, const MemberInfo& m) {
    return Ref<TextArrayStorage>(r, m);
  }
  static IntegerArrayStorage& Integers(RecordBase& r, const MemberInfo& m) {
    return Ref<IntegerArrayStorage>(r, m);
  }
  static void MarkStored(RecordBase& r, const MemberInfo& m) noexcept {
    r.present_ |= (std::uint64_t{1} << m.index);
  }

  // Const views for encoders.
  template <class T>
  static const T& Get(const RecordBase& r, const MemberInfo& m) {
    return Ref<T>(const_cast<RecordBase&>(r), m);
  }

 private:
  template <class T>
  static T& Ref(RecordBase& r, const MemberInfo& m) {
    return *static_cast<T*>(m.field(r));
  }
};

namespace detail {

template <class C, auto Field>
void* FieldOf(RecordBase& r) noexcept {
  return &(static_cast<C&>(r).*Field);
}

}  // namespace detail

}  // namespace soap
