// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/IssueNoteData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo IssueNoteData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::id_>, m_id, "the note's number"},
    {"reporter", soap::ValueKind::Record, true, &AccountData::kType,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::reporter_>, m_reporter,
     "the account that wrote the note"},
    {"text", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::text_>, m_text, "the note's text"},
    {"view_state", soap::ValueKind::Record, true, &ObjectRef::kType,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::view_state_>, m_view_state,
     "who may see the note (public, private)"},
    {"date_submitted", soap::ValueKind::DateTime, true, nullptr,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::date_submitted_>, m_date_submitted,
     "when the note was written"},
    {"last_modified", soap::ValueKind::DateTime, true, nullptr,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::last_modified_>, m_last_modified,
     "when the note last changed"},
    {"time_tracking", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::time_tracking_>, m_time_tracking,
     "time spent, in minutes"},
    {"note_type", soap::ValueKind::Integer, true, nullptr,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::note_type_>, m_note_type,
     "the kind of note, as the service numbers it"},
    {"note_attr", soap::ValueKind::Text, true, nullptr,
     &soap::detail::FieldOf<IssueNoteData, &IssueNoteData::note_attr_>, m_note_attr,
     "extra data of the note's kind"},
};

constinit const soap::RecordType IssueNoteData::kType{"IssueNoteData", &IssueNoteData::Create,
                                                      IssueNoteData::kMembers, true,
                                                      "A note on an issue."};

IssueNoteData::~IssueNoteData() { DestroyOwnedMembers(); }

soap::RecordBase* IssueNoteData::Create() { return new IssueNoteData; }

}  // namespace NS_mantisconnect
