// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// CustomFieldValueForIssueData: The value of one custom field on an issue.
#pragma once

#include <memory>
#include <string>

#include "mantisconnect/records/ObjectRef.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class CustomFieldValueForIssueData;
using CustomFieldValueForIssueDataArray = soap::RecordArray<CustomFieldValueForIssueData>;

class CustomFieldValueForIssueData : public soap::RecordBase {
 public:
  ~CustomFieldValueForIssueData() override;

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

  // value: the value, as text whatever the field's type.
  const std::string& value() const noexcept { return value_; }
  void set_value(const std::string& value) {
    value_ = value;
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
  std::string value_;
};

}  // namespace NS_mantisconnect
