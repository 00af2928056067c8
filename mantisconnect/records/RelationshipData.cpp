// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/RelationshipData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo RelationshipData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<RelationshipData, &RelationshipData::id_>, m_id,
     "the relationship's number"},
    {"type", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<RelationshipData, &RelationshipData::type_>, m_type,
     "the kind of link (duplicate of, related to, ...)"},
    {"target_id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<RelationshipData, &RelationshipData::target_id_>, m_target_id,
     "the id of the other issue"},
};

constinit const soap::RecordType RelationshipData::kType{"RelationshipData",
                                                         &RelationshipData::Create,
                                                         RelationshipData::kMembers, true,
                                                         "A link from one issue to another."};

RelationshipData::~RelationshipData() { DestroyOwnedMembers(); }

soap::RecordBase* RelationshipData::Create() { return new RelationshipData; }

}  // namespace NS_mantisconnect
