// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// ObjectRef: One value of a service enumeration or list, by id and name.
#pragma once

#include <cstdint>
#include <string>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class ObjectRef;
using ObjectRefArray = soap::RecordArray<ObjectRef>;

class ObjectRef : public soap::RecordBase {
 public:
  ~ObjectRef() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the service's number for the value.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // name: the value's display text.
  const std::string& name() const noexcept { return name_; }
  void set_name(const std::string& value) {
    name_ = value;
    MarkStored(m_name);
  }
  bool name_stored() const noexcept { return FlagRaised(m_name); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_name,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  std::string name_;
};

}  // namespace NS_mantisconnect
