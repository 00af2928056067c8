// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/UserData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo UserData::kMembers[kMemberCount] = {
    {"account_data", soap::ValueKind::Record, true, &AccountData::kType,
     &soap::detail::FieldOf<UserData, &UserData::account_data_>, m_account_data,
     "the account (real_name is left out when empty)"},
    {"access_level", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<UserData, &UserData::access_level_>, m_access_level,
     "the global access level (e.g. 90 administrator, 55 developer)"},
    {"timezone", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<UserData, &UserData::timezone_>, m_timezone,
     "the account's time-zone preference"},
};

constinit const soap::RecordType UserData::kType{"UserData", &UserData::Create, UserData::kMembers,
                                                 true,
                                                 "The account a user name and password sign in as, with its global access level."};

UserData::~UserData() { DestroyOwnedMembers(); }

soap::RecordBase* UserData::Create() { return new UserData; }

}  // namespace NS_mantisconnect
