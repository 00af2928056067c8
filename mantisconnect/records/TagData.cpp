#include "mantisconnect/records/TagData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(TagData, TD_TAG_DATA_MEMBERS)

}  // namespace NS_mantisconnect
