// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/FilterCustomField.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo FilterCustomField::kMembers[kMemberCount] = {
    {"field", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<FilterCustomField, &FilterCustomField::field_>, m_field,
     "the custom field, by id (else by name)"},
    {"value", soap::ValueKind::ValueArray, true, nullptr,
     &soap::detail::FieldOf<FilterCustomField, &FilterCustomField::value_>, m_value,
     "the accepted values", &soap::kTextArrayType},
};

constinit const soap::RecordType FilterCustomField::kType{"FilterCustomField",
                                                          &FilterCustomField::Create,
                                                          FilterCustomField::kMembers, true,
                                                          "The values a search accepts for one custom field."};

FilterCustomField::~FilterCustomField() { DestroyOwnedMembers(); }

soap::RecordBase* FilterCustomField::Create() { return new FilterCustomField; }

}  // namespace NS_mantisconnect
