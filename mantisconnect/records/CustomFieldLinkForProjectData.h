// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// CustomFieldLinkForProjectData: A custom field's place in a project (declared by newer servers,
// used by no operation).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/ObjectRef.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class CustomFieldLinkForProjectData;
using CustomFieldLinkForProjectDataArray = soap::RecordArray<CustomFieldLinkForProjectData>;

class CustomFieldLinkForProjectData : public soap::RecordBase {
 public:
  ~CustomFieldLinkForProjectData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // field: the custom field, by id and name.
  ObjectRef* field() const noexcept { return static_cast<ObjectRef*>(field_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_field(ObjectRef* value) noexcept {
    field_ = value;
    MarkStored(m_field);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_field(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(field_, value.release());
    MarkStored(m_field);
  }
  bool field_stored() const noexcept { return FlagRaised(m_field); }

  // sequence: its position in the project's forms.
  std::int64_t sequence() const noexcept { return sequence_; }
  void set_sequence(std::int64_t value) noexcept {
    sequence_ = value;
    MarkStored(m_sequence);
  }
  bool sequence_stored() const noexcept { return FlagRaised(m_sequence); }

 private:
  enum MemberIndex : unsigned {
    m_field,
    m_sequence,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  soap::RecordBase* field_ = nullptr;
  std::int64_t sequence_ = 0;
};

}  // namespace NS_mantisconnect
