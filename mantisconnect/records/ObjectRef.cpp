// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/ObjectRef.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo ObjectRef::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<ObjectRef, &ObjectRef::id_>, m_id,
     "the service's number for the value"},
    {"name", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<ObjectRef, &ObjectRef::name_>, m_name, "the value's display text"},
};

constinit const soap::RecordType ObjectRef::kType{"ObjectRef", &ObjectRef::Create,
                                                  ObjectRef::kMembers, true,
                                                  "One value of a service enumeration or list, by id and name."};

ObjectRef::~ObjectRef() { DestroyOwnedMembers(); }

soap::RecordBase* ObjectRef::Create() { return new ObjectRef; }

}  // namespace NS_mantisconnect
