// A note on an issue.
#pragma once

#include "soap/model/RecordMacros.h"
#include "soap/model/TypeRegistry.h"
#include "mantisconnect/records/AccountData.h"
#include "mantisconnect/records/ObjectRef.h"

namespace NS_mantisconnect {

#define TD_ISSUE_NOTE_DATA_MEMBERS(M) \
  M(id, Integer, _)                \
  M(reporter, Record, AccountData) \
  M(text, Text, _)                 \
  M(view_state, Record, ObjectRef) \
  M(date_submitted, DateTime, _)   \
  M(last_modified, DateTime, _)    \
  M(time_tracking, Integer, _)     \
  M(note_type, Integer, _)         \
  M(note_attr, Text, _)

class IssueNoteData : public soap::RecordBase {
  TD_RECORD_BODY(IssueNoteData, TD_ISSUE_NOTE_DATA_MEMBERS)
};

using IssueNoteDataArray = soap::RecordArray<IssueNoteData>;
inline constexpr soap::ArrayType kIssueNoteDataArrayType{"IssueNoteDataArray", soap::ValueKind::Record, &IssueNoteData::kType};

}  // namespace NS_mantisconnect
