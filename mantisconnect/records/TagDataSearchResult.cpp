#include "mantisconnect/records/TagDataSearchResult.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(TagDataSearchResult, TD_TAG_DATA_SEARCH_RESULT_MEMBERS)

}  // namespace NS_mantisconnect
