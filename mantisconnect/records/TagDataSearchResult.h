// One page of tags and the number of all matches.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/TagData.h"

namespace NS_mantisconnect {

#define TD_TAG_DATA_SEARCH_RESULT_MEMBERS(M) \
  M(results, RecordArray, TagData) \
  M(total_results, Integer, _)

class TagDataSearchResult : public soap::RecordBase {
  TD_RECORD_BODY(TagDataSearchResult, TD_TAG_DATA_SEARCH_RESULT_MEMBERS)
};

}  // namespace NS_mantisconnect
