// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/TagData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo TagData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr, &soap::detail::FieldOf<TagData, &TagData::id_>,
     m_id, "the tag's number"},
    {"user_id", soap::ValueKind::Record, true, &AccountData::kType,
     &soap::detail::FieldOf<TagData, &TagData::user_id_>, m_user_id,
     "the account that made the tag"},
    {"name", soap::ValueKind::Text, true, nullptr, &soap::detail::FieldOf<TagData, &TagData::name_>,
     m_name, "the tag's name"},
    {"description", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<TagData, &TagData::description_>, m_description, "what the tag means"},
    {"date_created", soap::ValueKind::DateTime, true, nullptr,
     &soap::detail::FieldOf<TagData, &TagData::date_created_>, m_date_created, "when it was made"},
    {"date_updated", soap::ValueKind::DateTime, true, nullptr,
     &soap::detail::FieldOf<TagData, &TagData::date_updated_>, m_date_updated,
     "when it last changed"},
};

constinit const soap::RecordType TagData::kType{"TagData", &TagData::Create, TagData::kMembers,
                                                true, "A tag."};

TagData::~TagData() { DestroyOwnedMembers(); }

soap::RecordBase* TagData::Create() { return new TagData; }

}  // namespace NS_mantisconnect
