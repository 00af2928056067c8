#include "mantisconnect/records/ProjectAttachmentData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(ProjectAttachmentData, TD_PROJECT_ATTACHMENT_DATA_MEMBERS)

}  // namespace NS_mantisconnect
