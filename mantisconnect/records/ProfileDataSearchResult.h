// One page of profiles and the number of all matches.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/ProfileData.h"

namespace NS_mantisconnect {

#define TD_PROFILE_DATA_SEARCH_RESULT_MEMBERS(M) \
  M(results, RecordArray, ProfileData) \
  M(total_results, Integer, _)

class ProfileDataSearchResult : public soap::RecordBase {
  TD_RECORD_BODY(ProfileDataSearchResult, TD_PROFILE_DATA_SEARCH_RESULT_MEMBERS)
};

}  // namespace NS_mantisconnect
