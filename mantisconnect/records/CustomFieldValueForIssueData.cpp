// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/CustomFieldValueForIssueData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo CustomFieldValueForIssueData::kMembers[kMemberCount] = {
    {"field", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<CustomFieldValueForIssueData, &CustomFieldValueForIssueData::field_>,
     m_field, "the custom field, by id and name"},
    {"value", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<CustomFieldValueForIssueData, &CustomFieldValueForIssueData::value_>,
     m_value, "the value, as text whatever the field's type"},
};

constinit const soap::RecordType CustomFieldValueForIssueData::kType{"CustomFieldValueForIssueData",
                                                                     &CustomFieldValueForIssueData::Create,
                                                                     CustomFieldValueForIssueData::kMembers,
                                                                     true,
                                                                     "The value of one custom field on an issue."};

CustomFieldValueForIssueData::~CustomFieldValueForIssueData() { DestroyOwnedMembers(); }

soap::RecordBase* CustomFieldValueForIssueData::Create() { return new CustomFieldValueForIssueData; }

}  // namespace NS_mantisconnect
