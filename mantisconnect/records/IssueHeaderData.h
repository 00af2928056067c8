// The short form of an issue in lists. Its members are plain data, always
// present and always sent; the references of a full issue are bare ids here.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"

namespace NS_mantisconnect {

#define TD_ISSUE_HEADER_DATA_MEMBERS(M) \
  M(id, Integer, _)                \
  M(view_state, Integer, _)        \
  M(last_updated, DateTime, _)     \
  M(project, Integer, _)           \
  M(category, Text, _)             \
  M(priority, Integer, _)          \
  M(severity, Integer, _)          \
  M(status, Integer, _)            \
  M(reporter, Integer, _)          \
  M(summary, Text, _)              \
  M(handler, Integer, _)           \
  M(resolution, Integer, _)        \
  M(attachments_count, Integer, _) \
  M(notes_count, Integer, _)

class IssueHeaderData : public soap::RecordBase {
  TD_PLAIN_RECORD_BODY(IssueHeaderData, TD_ISSUE_HEADER_DATA_MEMBERS)
};

using IssueHeaderDataArray = soap::RecordArray<IssueHeaderData>;
inline constexpr soap::ArrayType kIssueHeaderDataArrayType{"IssueHeaderDataArray", soap::ValueKind::Record, &IssueHeaderData::kType};

}  // namespace NS_mantisconnect
