// A filter a user saved.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/AccountData.h"

namespace NS_mantisconnect {

#define TD_FILTER_DATA_MEMBERS(M) \
  M(id, Integer, _)             \
  M(owner, Record, AccountData) \
  M(project_id, Integer, _)     \
  M(is_public, Boolean, _)      \
  M(name, Text, _)              \
  M(filter_string, Text, _)     \
  M(url, Text, _)

class FilterData : public soap::RecordBase {
  TD_RECORD_BODY(FilterData, TD_FILTER_DATA_MEMBERS)
};

using FilterDataArray = soap::RecordArray<FilterData>;
inline constexpr soap::ArrayType kFilterDataArrayType{"FilterDataArray", soap::ValueKind::Record, &FilterData::kType};

}  // namespace NS_mantisconnect
