// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// RelationshipData: A link from one issue to another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/ObjectRef.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class RelationshipData;
using RelationshipDataArray = soap::RecordArray<RelationshipData>;

class RelationshipData : public soap::RecordBase {
 public:
  ~RelationshipData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the relationship's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // type: the kind of link (duplicate of, related to, ...).
  ObjectRef* type() const noexcept { return static_cast<ObjectRef*>(type_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_type(ObjectRef* value) noexcept {
    type_ = value;
    MarkStored(m_type);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_type(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(type_, value.release());
    MarkStored(m_type);
  }
  bool type_stored() const noexcept { return FlagRaised(m_type); }

  // target_id: the id of the other issue.
  std::int64_t target_id() const noexcept { return target_id_; }
  void set_target_id(std::int64_t value) noexcept {
    target_id_ = value;
    MarkStored(m_target_id);
  }
  bool target_id_stored() const noexcept { return FlagRaised(m_target_id); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_type,
    m_target_id,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  soap::RecordBase* type_ = nullptr;
  std::int64_t target_id_ = 0;
};

}  // namespace NS_mantisconnect
