#include "mantisconnect/records/ProfileDataSearchResult.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(ProfileDataSearchResult, TD_PROFILE_DATA_SEARCH_RESULT_MEMBERS)

}  // namespace NS_mantisconnect
