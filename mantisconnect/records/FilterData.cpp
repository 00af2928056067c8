#include "mantisconnect/records/FilterData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(FilterData, TD_FILTER_DATA_MEMBERS)

}  // namespace NS_mantisconnect
