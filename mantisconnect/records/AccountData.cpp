// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/AccountData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo AccountData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<AccountData, &AccountData::id_>, m_id, "the account's number"},
    {"name", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<AccountData, &AccountData::name_>, m_name, "the user name"},
    {"real_name", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<AccountData, &AccountData::real_name_>, m_real_name,
     "the person's name"},
    {"email", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<AccountData, &AccountData::email_>, m_email, "the e-mail address"},
};

constinit const soap::RecordType AccountData::kType{"AccountData", &AccountData::Create,
                                                    AccountData::kMembers, true, "A user account."};

AccountData::~AccountData() { DestroyOwnedMembers(); }

soap::RecordBase* AccountData::Create() { return new AccountData; }

}  // namespace NS_mantisconnect
