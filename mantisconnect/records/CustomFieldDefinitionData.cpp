// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/CustomFieldDefinitionData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo CustomFieldDefinitionData::kMembers[kMemberCount] = {
    {"field", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::field_>, m_field,
     "the field, by id and name"},
    {"type", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::type_>, m_type,
     "the field's type (see mc_enum_custom_field_types)"},
    {"possible_values", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::possible_values_>,
     m_possible_values, "the values it may take, separated by |"},
    {"default_value", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::default_value_>,
     m_default_value, "the value it starts with"},
    {"valid_regexp", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::valid_regexp_>,
     m_valid_regexp, "a regular expression every value must match"},
    {"access_level_r", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::access_level_r_>,
     m_access_level_r, "the access level needed to read it"},
    {"access_level_rw", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::access_level_rw_>,
     m_access_level_rw, "the access level needed to change it"},
    {"length_min", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::length_min_>,
     m_length_min, "the shortest value allowed"},
    {"length_max", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::length_max_>,
     m_length_max, "the longest value allowed"},
    {"advanced", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::advanced_>,
     m_advanced, "whether it is shown only on advanced forms"},
    {"display_report", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::display_report_>,
     m_display_report, "whether it is shown when an issue is reported"},
    {"display_update", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::display_update_>,
     m_display_update, "whether it is shown when an issue is updated"},
    {"display_resolved", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::display_resolved_>,
     m_display_resolved, "whether it is shown when an issue is resolved"},
    {"display_closed", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::display_closed_>,
     m_display_closed, "whether it is shown when an issue is closed"},
    {"require_report", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::require_report_>,
     m_require_report, "whether it is needed to report an issue"},
    {"require_update", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::require_update_>,
     m_require_update, "whether it is needed to update an issue"},
    {"require_resolved", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::require_resolved_>,
     m_require_resolved, "whether it is needed to resolve an issue"},
    {"require_closed", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<CustomFieldDefinitionData, &CustomFieldDefinitionData::require_closed_>,
     m_require_closed, "whether it is needed to close an issue"},
};

constinit const soap::RecordType CustomFieldDefinitionData::kType{"CustomFieldDefinitionData",
                                                                  &CustomFieldDefinitionData::Create,
                                                                  CustomFieldDefinitionData::kMembers,
                                                                  true,
                                                                  "The definition of a custom field."};

CustomFieldDefinitionData::~CustomFieldDefinitionData() { DestroyOwnedMembers(); }

soap::RecordBase* CustomFieldDefinitionData::Create() { return new CustomFieldDefinitionData; }

}  // namespace NS_mantisconnect
