// A full issue.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/ObjectRef.h"
#include "mantisconnect/records/AccountData.h"
#include "mantisconnect/records/AttachmentData.h"
#include "mantisconnect/records/RelationshipData.h"
#include "mantisconnect/records/IssueNoteData.h"
#include "mantisconnect/records/CustomFieldValueForIssueData.h"

namespace NS_mantisconnect {

#define TD_ISSUE_DATA_MEMBERS(M) \
  M(id, Integer, _)                                           \
  M(view_state, Record, ObjectRef)                            \
  M(last_updated, DateTime, _)                                \
  M(project, Record, ObjectRef)                               \
  M(category, Text, _)                                        \
  M(priority, Record, ObjectRef)                              \
  M(severity, Record, ObjectRef)                              \
  M(status, Record, ObjectRef)                                \
  M(reporter, Record, AccountData)                            \
  M(summary, Text, _)                                         \
  M(version, Text, _)                                         \
  M(build, Text, _)                                           \
  M(platform, Text, _)                                        \
  M(os, Text, _)                                              \
  M(os_build, Text, _)                                        \
  M(reproducibility, Record, ObjectRef)                       \
  M(date_submitted, DateTime, _)                              \
  M(sponsorship_total, Integer, _)                            \
  M(handler, Record, AccountData)                             \
  M(projection, Record, ObjectRef)                            \
  M(eta, Record, ObjectRef)                                   \
  M(resolution, Record, ObjectRef)                            \
  M(fixed_in_version, Text, _)                                \
  M(target_version, Text, _)                                  \
  M(description, Text, _)                                     \
  M(steps_to_reproduce, Text, _)                              \
  M(additional_information, Text, _)                          \
  M(attachments, RecordArray, AttachmentData)                 \
  M(relationships, RecordArray, RelationshipData)             \
  M(notes, RecordArray, IssueNoteData)                        \
  M(custom_fields, RecordArray, CustomFieldValueForIssueData) \
  M(due_date, DateTime, _)                                    \
  M(monitors, RecordArray, AccountData)                       \
  M(sticky, Boolean, _)                                       \
  M(tags, RecordArray, ObjectRef)

class IssueData : public soap::RecordBase {
  TD_RECORD_BODY(IssueData, TD_ISSUE_DATA_MEMBERS)
};

using IssueDataArray = soap::RecordArray<IssueData>;
inline constexpr soap::ArrayType kIssueDataArrayType{"IssueDataArray", soap::ValueKind::Record, &IssueData::kType};

}  // namespace NS_mantisconnect
