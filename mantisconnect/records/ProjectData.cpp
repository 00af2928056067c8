#include "mantisconnect/records/ProjectData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(ProjectData, TD_PROJECT_DATA_MEMBERS)

}  // namespace NS_mantisconnect
