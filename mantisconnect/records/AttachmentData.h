// A file attached to an issue, as the issue lists it; user_id is a bare account id.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

#define TD_ATTACHMENT_DATA_MEMBERS(M) \
  M(id, Integer, _)              \
  M(filename, Text, _)           \
  M(size, Integer, _)            \
  M(content_type, Text, _)       \
  M(date_submitted, DateTime, _) \
  M(download_url, Text, _)       \
  M(user_id, Integer, _)

class AttachmentData : public soap::RecordBase {
  TD_RECORD_BODY(AttachmentData, TD_ATTACHMENT_DATA_MEMBERS)
};

using AttachmentDataArray = soap::RecordArray<AttachmentData>;
inline constexpr soap::ArrayType kAttachmentDataArrayType{"AttachmentDataArray", soap::ValueKind::Record, &AttachmentData::kType};

}  // namespace NS_mantisconnect
