// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/ProjectData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo ProjectData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProjectData, &ProjectData::id_>, m_id, "the project's number"},
    {"name", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectData, &ProjectData::name_>, m_name, "the project's name"},
    {"status", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<ProjectData, &ProjectData::status_>, m_status,
     "the project's status (development, release, ...)"},
    {"enabled", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<ProjectData, &ProjectData::enabled_>, m_enabled,
     "whether the project is in use"},
    {"view_state", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<ProjectData, &ProjectData::view_state_>, m_view_state,
     "who may see the project (public, private)"},
    {"access_min", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<ProjectData, &ProjectData::access_min_>, m_access_min,
     "the lowest access level that may use it"},
    {"file_path", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectData, &ProjectData::file_path_>, m_file_path,
     "where its files are kept on the server"},
    {"description", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProjectData, &ProjectData::description_>, m_description,
     "what the project is"},
    {"subprojects", soap::ValueKind::RecordArray, true, &ProjectData::kType,
     &soap::detail::FieldOf<ProjectData, &ProjectData::subprojects_>, m_subprojects,
     "the projects directly below it"},
    {"inherit_global", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<ProjectData, &ProjectData::inherit_global_>, m_inherit_global,
     "whether it takes the global categories"},
};

constinit const soap::RecordType ProjectData::kType{"ProjectData", &ProjectData::Create,
                                                    ProjectData::kMembers, true,
                                                    "A project, the root of its tree of subprojects."};

ProjectData::~ProjectData() { DestroyOwnedMembers(); }

soap::RecordBase* ProjectData::Create() { return new ProjectData; }

}  // namespace NS_mantisconnect
