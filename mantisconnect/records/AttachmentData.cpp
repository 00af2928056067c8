#include "mantisconnect/records/AttachmentData.h"

namespace NS_mantisconnect {

TD_RECORD_DEFINE(AttachmentData, TD_ATTACHMENT_DATA_MEMBERS)

}  // namespace NS_mantisconnect
