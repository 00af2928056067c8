// A user's platform profile; user_id is a whole account record.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/AccountData.h"

namespace NS_mantisconnect {

#define TD_PROFILE_DATA_MEMBERS(M) \
  M(id, Integer, _)               \
  M(user_id, Record, AccountData) \
  M(platform, Text, _)            \
  M(os, Text, _)                  \
  M(os_build, Text, _)            \
  M(description, Text, _)

class ProfileData : public soap::RecordBase {
  TD_RECORD_BODY(ProfileData, TD_PROFILE_DATA_MEMBERS)
};

using ProfileDataArray = soap::RecordArray<ProfileData>;
inline constexpr soap::ArrayType kProfileDataArrayType{"ProfileDataArray", soap::ValueKind::Record, &ProfileData::kType};

}  // namespace NS_mantisconnect
