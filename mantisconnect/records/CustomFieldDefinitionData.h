// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// CustomFieldDefinitionData: The definition of a custom field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/ObjectRef.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class CustomFieldDefinitionData;
using CustomFieldDefinitionDataArray = soap::RecordArray<CustomFieldDefinitionData>;

class CustomFieldDefinitionData : public soap::RecordBase {
 public:
  ~CustomFieldDefinitionData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // field: the field, by id and name.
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

  // type: the field's type (see mc_enum_custom_field_types).
  std::int64_t type() const noexcept { return type_; }
  void set_type(std::int64_t value) noexcept {
    type_ = value;
    MarkStored(m_type);
  }
  bool type_stored() const noexcept { return FlagRaised(m_type); }

  // possible_values: the values it may take, separated by |.
  const std::string& possible_values() const noexcept { return possible_values_; }
  void set_possible_values(const std::string& value) {
    possible_values_ = value;
    MarkStored(m_possible_values);
  }
  bool possible_values_stored() const noexcept { return FlagRaised(m_possible_values); }

  // default_value: the value it starts with.
  const std::string& default_value() const noexcept { return default_value_; }
  void set_default_value(const std::string& value) {
    default_value_ = value;
    MarkStored(m_default_value);
  }
  bool default_value_stored() const noexcept { return FlagRaised(m_default_value); }

  // valid_regexp: a regular expression every value must match.
  const std::string& valid_regexp() const noexcept { return valid_regexp_; }
  void set_valid_regexp(const std::string& value) {
    valid_regexp_ = value;
    MarkStored(m_valid_regexp);
  }
  bool valid_regexp_stored() const noexcept { return FlagRaised(m_valid_regexp); }

  // access_level_r: the access level needed to read it.
  std::int64_t access_level_r() const noexcept { return access_level_r_; }
  void set_access_level_r(std::int64_t value) noexcept {
    access_level_r_ = value;
    MarkStored(m_access_level_r);
  }
  bool access_level_r_stored() const noexcept { return FlagRaised(m_access_level_r); }

  // access_level_rw: the access level needed to change it.
  std::int64_t access_level_rw() const noexcept { return access_level_rw_; }
  void set_access_level_rw(std::int64_t value) noexcept {
    access_level_rw_ = value;
    MarkStored(m_access_level_rw);
  }
  bool access_level_rw_stored() const noexcept { return FlagRaised(m_access_level_rw); }

  // length_min: the shortest value allowed.
  std::int64_t length_min() const noexcept { return length_min_; }
  void set_length_min(std::int64_t value) noexcept {
    length_min_ = value;
    MarkStored(m_length_min);
  }
  bool length_min_stored() const noexcept { return FlagRaised(m_length_min); }

  // length_max: the longest value allowed.
  std::int64_t length_max() const noexcept { return length_max_; }
  void set_length_max(std::int64_t value) noexcept {
    length_max_ = value;
    MarkStored(m_length_max);
  }
  bool length_max_stored() const noexcept { return FlagRaised(m_length_max); }

  // advanced: whether it is shown only on advanced forms.
  bool advanced() const noexcept { return advanced_; }
  void set_advanced(bool value) noexcept {
    advanced_ = value;
    MarkStored(m_advanced);
  }
  bool advanced_stored() const noexcept { return FlagRaised(m_advanced); }

  // display_report: whether it is shown when an issue is reported.
  bool display_report() const noexcept { return display_report_; }
  void set_display_report(bool value) noexcept {
    display_report_ = value;
    MarkStored(m_display_report);
  }
  bool display_report_stored() const noexcept { return FlagRaised(m_display_report); }

  // display_update: whether it is shown when an issue is updated.
  bool display_update() const noexcept { return display_update_; }
  void set_display_update(bool value) noexcept {
    display_update_ = value;
    MarkStored(m_display_update);
  }
  bool display_update_stored() const noexcept { return FlagRaised(m_display_update); }

  // display_resolved: whether it is shown when an issue is resolved.
  bool display_resolved() const noexcept { return display_resolved_; }
  void set_display_resolved(bool value) noexcept {
    display_resolved_ = value;
    MarkStored(m_display_resolved);
  }
  bool display_resolved_stored() const noexcept { return FlagRaised(m_display_resolved); }

  // display_closed: whether it is shown when an issue is closed.
  bool display_closed() const noexcept { return display_closed_; }
  void set_display_closed(bool value) noexcept {
    display_closed_ = value;
    MarkStored(m_display_closed);
  }
  bool display_closed_stored() const noexcept { return FlagRaised(m_display_closed); }

  // require_report: whether it is needed to report an issue.
  bool require_report() const noexcept { return require_report_; }
  void set_require_report(bool value) noexcept {
    require_report_ = value;
    MarkStored(m_require_report);
  }
  bool require_report_stored() const noexcept { return FlagRaised(m_require_report); }

  // require_update: whether it is needed to update an issue.
  bool require_update() const noexcept { return require_update_; }
  void set_require_update(bool value) noexcept {
    require_update_ = value;
    MarkStored(m_require_update);
  }
  bool require_update_stored() const noexcept { return FlagRaised(m_require_update); }

  // require_resolved: whether it is needed to resolve an issue.
  bool require_resolved() const noexcept { return require_resolved_; }
  void set_require_resolved(bool value) noexcept {
    require_resolved_ = value;
    MarkStored(m_require_resolved);
  }
  bool require_resolved_stored() const noexcept { return FlagRaised(m_require_resolved); }

  // require_closed: whether it is needed to close an issue.
  bool require_closed() const noexcept { return require_closed_; }
  void set_require_closed(bool value) noexcept {
    require_closed_ = value;
    MarkStored(m_require_closed);
  }
  bool require_closed_stored() const noexcept { return FlagRaised(m_require_closed); }

 private:
  enum MemberIndex : unsigned {
    m_field,
    m_type,
    m_possible_values,
    m_default_value,
    m_valid_regexp,
    m_access_level_r,
    m_access_level_rw,
    m_length_min,
    m_length_max,
    m_advanced,
    m_display_report,
    m_display_update,
    m_display_resolved,
    m_display_closed,
    m_require_report,
    m_require_update,
    m_require_resolved,
    m_require_closed,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  soap::RecordBase* field_ = nullptr;
  std::int64_t type_ = 0;
  std::string possible_values_;
  std::string default_value_;
  std::string valid_regexp_;
  std::int64_t access_level_r_ = 0;
  std::int64_t access_level_rw_ = 0;
  std::int64_t length_min_ = 0;
  std::int64_t length_max_ = 0;
  bool advanced_ = false;
  bool display_report_ = false;
  bool display_update_ = false;
  bool display_resolved_ = false;
  bool display_closed_ = false;
  bool require_report_ = false;
  bool require_update_ = false;
  bool require_resolved_ = false;
  bool require_closed_ = false;
};

}  // namespace NS_mantisconnect
