#include "mantisconnect/records/AccountData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(AccountData, TD_ACCOUNT_DATA_MEMBERS)

}  // namespace NS_mantisconnect
