// A reference to one value of a service enumeration or list: its id and display name.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

#define TD_OBJECT_REF_MEMBERS(M) \
  M(id, Integer, _) \
  M(name, Text, _)

class ObjectRef : public soap::RecordBase {
  TD_RECORD_BODY(ObjectRef, TD_OBJECT_REF_MEMBERS)
};

using ObjectRefArray = soap::RecordArray<ObjectRef>;
inline constexpr soap::ArrayType kObjectRefArrayType{"ObjectRefArray", soap::ValueKind::Record, &ObjectRef::kType};

}  // namespace NS_mantisconnect
