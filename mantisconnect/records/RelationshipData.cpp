#include "mantisconnect/records/RelationshipData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(RelationshipData, TD_RELATIONSHIP_DATA_MEMBERS)

}  // namespace NS_mantisconnect
