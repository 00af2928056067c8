// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/ProfileData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo ProfileData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ProfileData, &ProfileData::id_>, m_id, "the profile's number"},
    {"user_id", soap::ValueKind::Record, true, &AccountData::kType,
     &soap::detail::FieldOf<ProfileData, &ProfileData::user_id_>, m_user_id,
     "the account the profile belongs to"},
    {"platform", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProfileData, &ProfileData::platform_>, m_platform, "the platform"},
    {"os", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProfileData, &ProfileData::os_>, m_os, "the operating system"},
    {"os_build", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProfileData, &ProfileData::os_build_>, m_os_build,
     "the operating system's version"},
    {"description", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ProfileData, &ProfileData::description_>, m_description,
     "what the profile is"},
};

constinit const soap::RecordType ProfileData::kType{"ProfileData", &ProfileData::Create,
                                                    ProfileData::kMembers, true,
                                                    "A user's platform profile."};

ProfileData::~ProfileData() { DestroyOwnedMembers(); }

soap::RecordBase* ProfileData::Create() { return new ProfileData; }

}  // namespace NS_mantisconnect
