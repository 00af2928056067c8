#include "mantisconnect/records/IssueHeaderData.h"

namespace NS_mantisconnect {

TD_PLAIN_RECORD_DEFINE(IssueHeaderData, TD_ISSUE_HEADER_DATA_MEMBERS)

}  // namespace NS_mantisconnect
