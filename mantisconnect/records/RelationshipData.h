// A link from one issue to another.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/ObjectRef.h"

namespace NS_mantisconnect {

#define TD_RELATIONSHIP_DATA_MEMBERS(M) \
  M(id, Integer, _)          \
  M(type, Record, ObjectRef) \
  M(target_id, Integer, _)

class RelationshipData : public soap::RecordBase {
  TD_RECORD_BODY(RelationshipData, TD_RELATIONSHIP_DATA_MEMBERS)
};

using RelationshipDataArray = soap::RecordArray<RelationshipData>;
inline constexpr soap::ArrayType kRelationshipDataArrayType{"RelationshipDataArray", soap::ValueKind::Record, &RelationshipData::kType};

}  // namespace NS_mantisconnect
