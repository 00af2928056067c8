// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/FilterData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo FilterData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<FilterData, &FilterData::id_>, m_id, "the filter's number"},
    {"owner", soap::ValueKind::Record, true, &AccountData::kType,
     &soap::detail::FieldOf<FilterData, &FilterData::owner_>, m_owner,
     "the account that stored it"},
    {"project_id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<FilterData, &FilterData::project_id_>, m_project_id,
     "the id of its project"},
    {"is_public", soap::ValueKind::Boolean, true, nullptr,
     &soap::detail::FieldOf<FilterData, &FilterData::is_public_>, m_is_public,
     "whether other accounts may use it"},
    {"name", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<FilterData, &FilterData::name_>, m_name, "the filter's name"},
    {"filter_string", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<FilterData, &FilterData::filter_string_>, m_filter_string,
     "the filter's criteria, as the service encodes them"},
    {"url", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<FilterData, &FilterData::url_>, m_url,
     "a link that applies the filter"},
};

constinit const soap::RecordType FilterData::kType{"FilterData", &FilterData::Create,
                                                   FilterData::kMembers, true,
                                                   "A filter that a user stored."};

FilterData::~FilterData() { DestroyOwnedMembers(); }

soap::RecordBase* FilterData::Create() { return new FilterData; }

}  // namespace NS_mantisconnect
