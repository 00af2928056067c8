// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// FilterCustomField: The values a search accepts for one custom field.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "mantisconnect/records/ObjectRef.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class FilterCustomField;
using FilterCustomFieldArray = soap::RecordArray<FilterCustomField>;

class FilterCustomField : public soap::RecordBase {
 public:
  ~FilterCustomField() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // field: the custom field, by id (else by name).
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

  // value: the accepted values.
  // The array shares storage with the member.
  soap::TextArray value() const noexcept { return value_; }
  void set_value(soap::TextArray value) noexcept {
    value_ = std::move(value);
    MarkStored(m_value);
  }
  bool value_stored() const noexcept { return FlagRaised(m_value); }

 private:
  enum MemberIndex : unsigned {
    m_field,
    m_value,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  soap::RecordBase* field_ = nullptr;
  soap::TextArray value_;
};

}  // namespace NS_mantisconnect
