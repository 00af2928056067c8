// The definition of a custom field.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/ObjectRef.h"

namespace NS_mantisconnect {

#define TD_CUSTOM_FIELD_DEFINITION_DATA_MEMBERS(M) \
  M(field, Record, ObjectRef)     \
  M(type, Integer, _)             \
  M(possible_values, Text, _)     \
  M(default_value, Text, _)       \
  M(valid_regexp, Text, _)        \
  M(access_level_r, Integer, _)   \
  M(access_level_rw, Integer, _)  \
  M(length_min, Integer, _)       \
  M(length_max, Integer, _)       \
  M(advanced, Boolean, _)         \
  M(display_report, Boolean, _)   \
  M(display_update, Boolean, _)   \
  M(display_resolved, Boolean, _) \
  M(display_closed, Boolean, _)   \
  M(require_report, Boolean, _)   \
  M(require_update, Boolean, _)   \
  M(require_resolved, Boolean, _) \
  M(require_closed, Boolean, _)

class CustomFieldDefinitionData : public soap::RecordBase {
  TD_RECORD_BODY(CustomFieldDefinitionData, TD_CUSTOM_FIELD_DEFINITION_DATA_MEMBERS)
};

using CustomFieldDefinitionDataArray = soap::RecordArray<CustomFieldDefinitionData>;
inline constexpr soap::ArrayType kCustomFieldDefinitionDataArrayType{"CustomFieldDefinitionDataArray", soap::ValueKind::Record, &CustomFieldDefinitionData::kType};

}  // namespace NS_mantisconnect
