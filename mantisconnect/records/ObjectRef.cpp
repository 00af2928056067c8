#include "mantisconnect/records/ObjectRef.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(ObjectRef, TD_OBJECT_REF_MEMBERS)

}  // namespace NS_mantisconnect
