// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/ProjectVersionData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo ProjectVersionData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProjectVersionData, &ProjectVersionData::id_>, m_id,
     "the version's number"},
    {"name", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectVersionData, &ProjectVersionData::name_>, m_name,
     "the version's name"},
    {"project_id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProjectVersionData, &ProjectVersionData::project_id_>, m_project_id,
     "the id of the project it belongs to"},
    {"date_order", soap::ValueKind::DateTime, true, nullptr,
     &soap::detail::FieldOf<ProjectVersionData, &ProjectVersionData::date_order_>, m_date_order,
     "its date, by which versions are ordered"},
    {"description", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectVersionData, &ProjectVersionData::description_>, m_description,
     "what the version is"},
    {"released", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<ProjectVersionData, &ProjectVersionData::released_>, m_released,
     "whether it has been released"},
    {"obsolete", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<ProjectVersionData, &ProjectVersionData::obsolete_>, m_obsolete,
     "whether it is no longer offered"},
};

constinit const soap::RecordType ProjectVersionData::kType{"ProjectVersionData",
                                                           &ProjectVersionData::Create,
                                                           ProjectVersionData::kMembers, true,
                                                           "A version of a project."};

ProjectVersionData::~ProjectVersionData() { DestroyOwnedMembers(); }

soap::RecordBase* ProjectVersionData::Create() { return new ProjectVersionData; }

}  // namespace NS_mantisconnect
