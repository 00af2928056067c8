// A document attached to a project; its content travels separately as bytes.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

#define TD_PROJECT_ATTACHMENT_DATA_MEMBERS(M) \
  M(id, Integer, _)              \
  M(filename, Text, _)           \
  M(title, Text, _)              \
  M(description, Text, _)        \
  M(size, Integer, _)            \
  M(content_type, Text, _)       \
  M(date_submitted, DateTime, _) \
  M(download_url, Text, _)       \
  M(user_id, Integer, _)

class ProjectAttachmentData : public soap::RecordBase {
  TD_RECORD_BODY(ProjectAttachmentData, TD_PROJECT_ATTACHMENT_DATA_MEMBERS)
};

using ProjectAttachmentDataArray = soap::RecordArray<ProjectAttachmentData>;
inline constexpr soap::ArrayType kProjectAttachmentDataArrayType{"ProjectAttachmentDataArray", soap::ValueKind::Record, &ProjectAttachmentData::kType};

}  // namespace NS_mantisconnect
