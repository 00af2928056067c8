#include "mantisconnect/records/ProfileData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(ProfileData, TD_PROFILE_DATA_MEMBERS)

}  // namespace NS_mantisconnect
