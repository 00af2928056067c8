// A tag; user_id is a whole account record.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/AccountData.h"

namespace NS_mantisconnect {

#define TD_TAG_DATA_MEMBERS(M) \
  M(id, Integer, _)               \
  M(user_id, Record, AccountData) \
  M(name, Text, _)                \
  M(description, Text, _)         \
  M(date_created, DateTime, _)    \
  M(date_updated, DateTime, _)

class TagData : public soap::RecordBase {
  TD_RECORD_BODY(TagData, TD_TAG_DATA_MEMBERS)
};

using TagDataArray = soap::RecordArray<TagData>;
inline constexpr soap::ArrayType kTagDataArrayType{"TagDataArray", soap::ValueKind::Record, &TagData::kType};

}  // namespace NS_mantisconnect
