/*
 * Provides IssueData's out-of-line definitions through a single macro expansion.
 */
#include "mantisconnect/records/IssueData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(IssueData, TD_ISSUE_DATA_MEMBERS)

}  // namespace NS_mantisconnect
