// A user account.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

#define TD_ACCOUNT_DATA_MEMBERS(M) \
  M(id, Integer, _)     \
  M(name, Text, _)      \
  M(real_name, Text, _) \
  M(email, Text, _)

class AccountData : public soap::RecordBase {
  TD_RECORD_BODY(AccountData, TD_ACCOUNT_DATA_MEMBERS)
};

using AccountDataArray = soap::RecordArray<AccountData>;
inline constexpr soap::ArrayType kAccountDataArrayType{"AccountDataArray", soap::ValueKind::Record, &AccountData::kType};

}  // namespace NS_mantisconnect
