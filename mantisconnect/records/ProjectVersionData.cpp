#include "mantisconnect/records/ProjectVersionData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(ProjectVersionData, TD_PROJECT_VERSION_DATA_MEMBERS)

}  // namespace NS_mantisconnect
