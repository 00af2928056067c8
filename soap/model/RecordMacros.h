// Builds a record class from its member list.
//
// A member list is a macro taking one argument M and applying it to every
// member in declaration order: M(name, Kind, Class), where Kind is one of
// Integer, Boolean, Text, Record, DateTime, RecordArray and Class is the
// nested record class (Record) or the element class (RecordArray), or `_`.
//
//   #define MY_POINT_MEMBERS(M) M(x, Integer, _) M(label, Text, _)
//   class Point : public soap::RecordBase { TD_RECORD_BODY(Point, MY_POINT_MEMBERS) };
//   TD_RECORD_DEFINE(Point, MY_POINT_MEMBERS)      // in exactly one .cpp
//
// From that one list come the member storage, the accessors name(),
// set_name() and name_stored(), and the static description kType that the
// encoder, the decoder and the destructor use.
#pragma once

#include <cstdint>
#include <string>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

// Storage type of each kind.
#define TD_STORAGE_Integer std::int64_t
#define TD_STORAGE_Boolean bool
#define TD_STORAGE_Text std::string
#define TD_STORAGE_Record ::soap::RecordBase*
#define TD_STORAGE_DateTime ::soap::XSDateTime*
#define TD_STORAGE_RecordArray ::soap::RecordArrayStorage

// Class description pointer of each kind.
#define TD_TYPEPTR_Integer(C) nullptr
#define TD_TYPEPTR_Boolean(C) nullptr
#define TD_TYPEPTR_Text(C) nullptr
#define TD_TYPEPTR_DateTime(C) nullptr
#define TD_TYPEPTR_Record(C) &C::kType
#define TD_TYPEPTR_RecordArray(C) &C::kType

// Typed accessors of each kind.
#define TD_ACCESS_Integer(name, C)                                          \
  std::int64_t name() const noexcept { return name##_; }                   \
  void set_##name(std::int64_t value) noexcept {                          \
    name##_ = value;                                                        \
    MarkStored(m_##name);                                                   \
  }
#define TD_ACCESS_Boolean(name, C)                                          \
  bool name() const noexcept { return name##_; }                           \
  void set_##name(bool value) noexcept {                                   \
    name##_ = value;                                                        \
    MarkStored(m_##name);                                                   \
  }
#define TD_ACCESS_Text(name, C)                                             \
  const std::string& name() const noexcept { return name##_; }             \
  void set_##name(const std::string& value) {                              \
    name##_ = value;                                                        \
    MarkStored(m_##name);                                                   \
  }
#define TD_ACCESS_Record(name, C)                                           \
  C* name() const noexcept { return static_cast<C*>(name##_); }            \
  /* Takes ownership of `value`; the object held before is not destroyed. */ \
  void set_##name(C* value) noexcept {                                     \
    name##_ = value;                                                        \
    MarkStored(m_##name);                                                   \
  }
#define TD_ACCESS_DateTime(name, C)                                         \
  ::soap::XSDateTime* name() const noexcept { return name##_; }            \
  /* Takes ownership of `value`; the object held before is not destroyed. */ \
  void set_##name(::soap::XSDateTime* value) noexcept {                    \
    name##_ = value;                                                        \
    MarkStored(m_##name);                                                   \
  }
#define TD_ACCESS_RecordArray(name, C)                                      \
  ::soap::RecordArray<C> name() const noexcept { return ::soap::RecordArray<C>(name##_); } \
  /* Shares the array; the record owns the records its elements point to. */ \
  void set_##name(const ::soap::RecordArray<C>& value) noexcept {          \
    name##_ = value.storage();                                              \
    MarkStored(m_##name);                                                   \
  }

#define TD_MEMBER_INDEX(name, kind, C) m_##name,
#define TD_MEMBER_FIELD(name, kind, C) TD_STORAGE_##kind name##_{};
#define TD_MEMBER_ACCESS(name, kind, C)                                     \
  TD_ACCESS_##kind(name, C) bool name##_stored() const noexcept { return FlagRaised(m_##name); }
#define TD_MEMBER_INFO(name, kind, C)                                       \
  ::soap::MemberInfo{#name, ::soap::ValueKind::kind, true, TD_TYPEPTR_##kind(C), \
                     &::soap::detail::FieldOf<Self, &Self::name##_>, m_##name},

// Record class with optional members, presence flags and accessors.
#define TD_RECORD_BODY(Class, MEMBERS)                                      \
 public:                                                                    \
  ~Class() override { DestroyOwnedMembers(); }                              \
  static const ::soap::RecordType kType;                                    \
  const ::soap::RecordType& record_type() const noexcept override { return kType; } \
  MEMBERS(TD_MEMBER_ACCESS)                                                 \
                                                                            \
 private:                                                                   \
  using Self = Class;                                                       \
  enum MemberIndex : unsigned { MEMBERS(TD_MEMBER_INDEX) kMemberCount };    \
  static_assert(kMemberCount <= 64, "presence flags are kept in 64 bits");  \
  static const ::soap::MemberInfo kMembers[kMemberCount];                   \
  static ::soap::RecordBase* Create() { return new Class; }                 \
  MEMBERS(TD_MEMBER_FIELD)

#define TD_RECORD_DEFINE(Class, MEMBERS)                                    \
  constinit const ::soap::MemberInfo Class::kMembers[Class::kMemberCount] = {MEMBERS(TD_MEMBER_INFO)}; \
  constinit const ::soap::RecordType Class::kType{#Class, &Class::Create, Class::kMembers, true};

// Record class whose members are plain public data: always present, no
// flags, no accessors.
#define TD_PLAIN_FIELD(name, kind, C) TD_STORAGE_##kind name{};
#define TD_PLAIN_INFO(name, kind, C)                                        \
  ::soap::MemberInfo{#name, ::soap::ValueKind::kind, false, TD_TYPEPTR_##kind(C), \
                     &::soap::detail::FieldOf<Self, &Self::name>, m_##name},

#define TD_PLAIN_RECORD_BODY(Class, MEMBERS)                                \
 public:                                                                    \
  ~Class() override { DestroyOwnedMembers(); }                              \
  static const ::soap::RecordType kType;                                    \
  const ::soap::RecordType& record_type() const noexcept override { return kType; } \
  MEMBERS(TD_PLAIN_FIELD)                                                   \
                                                                            \
 private:                                                                   \
  using Self = Class;                                                       \
  enum MemberIndex : unsigned { MEMBERS(TD_MEMBER_INDEX) kMemberCount };    \
  static const ::soap::MemberInfo kMembers[kMemberCount];                   \
  static ::soap::RecordBase* Create() { return new Class; }

#define TD_PLAIN_RECORD_DEFINE(Class, MEMBERS)                              \
  constinit const ::soap::MemberInfo Class::kMembers[Class::kMemberCount] = {MEMBERS(TD_PLAIN_INFO)}; \
  constinit const ::soap::RecordType Class::kType{#Class, &Class::Create, Class::kMembers, false};
