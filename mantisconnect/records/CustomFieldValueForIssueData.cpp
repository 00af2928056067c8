#include "mantisconnect/records/CustomFieldValueForIssueData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(CustomFieldValueForIssueData, TD_CUSTOM_FIELD_VALUE_FOR_ISSUE_DATA_MEMBERS)

}  // namespace NS_mantisconnect
