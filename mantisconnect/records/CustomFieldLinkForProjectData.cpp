// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/CustomFieldLinkForProjectData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo CustomFieldLinkForProjectData::kMembers[kMemberCount] = {
    {"field", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<CustomFieldLinkForProjectData, &CustomFieldLinkForProjectData::field_>,
     m_field, "the custom field, by id and name"},
    {"sequence", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<CustomFieldLinkForProjectData, &CustomFieldLinkForProjectData::sequence_>,
     m_sequence, "its position in the project's forms", nullptr, "xsd:byte"},
};

constinit const soap::RecordType CustomFieldLinkForProjectData::kType{"CustomFieldLinkForProjectData",
                                                                      &CustomFieldLinkForProjectData::Create,
                                                                      CustomFieldLinkForProjectData::kMembers,
                                                                      true,
                                                                      "A custom field's place in a project (declared by newer servers, used by no operation)."};

CustomFieldLinkForProjectData::~CustomFieldLinkForProjectData() { DestroyOwnedMembers(); }

soap::RecordBase* CustomFieldLinkForProjectData::Create() { return new CustomFieldLinkForProjectData; }

}  // namespace NS_mantisconnect
