// The value of one custom field on an issue; always a text.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/ObjectRef.h"

namespace NS_mantisconnect {

#define TD_CUSTOM_FIELD_VALUE_FOR_ISSUE_DATA_MEMBERS(M) \
  M(field, Record, ObjectRef) \
  M(value, Text, _)

class CustomFieldValueForIssueData : public soap::RecordBase {
  TD_RECORD_BODY(CustomFieldValueForIssueData, TD_CUSTOM_FIELD_VALUE_FOR_ISSUE_DATA_MEMBERS)
};

using CustomFieldValueForIssueDataArray = soap::RecordArray<CustomFieldValueForIssueData>;
inline constexpr soap::ArrayType kCustomFieldValueForIssueDataArrayType{"CustomFieldValueForIssueDataArray", soap::ValueKind::Record, &CustomFieldValueForIssueData::kType};

}  // namespace NS_mantisconnect
