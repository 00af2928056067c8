// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/IssueHeaderData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo IssueHeaderData::kMembers[kMemberCount] = {
    {"id", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::id>, m_id, "the issue's number"},
    {"view_state", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::view_state>, m_view_state,
     "the id of who may see the issue"},
    {"last_updated", soap::ValueKind::DateTime, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::last_updated>, m_last_updated,
     "when the issue last changed"},
    {"project", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::project>, m_project,
     "the id of the issue's project"},
    {"category", soap::ValueKind::Text, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::category>, m_category,
     "the category's name"},
    {"priority", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::priority>, m_priority,
     "the id of the priority"},
    {"severity", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::severity>, m_severity,
     "the id of the severity"},
    {"status", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::status>, m_status,
     "the id of the status"},
    {"reporter", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::reporter>, m_reporter,
     "the id of the reporting account"},
    {"summary", soap::ValueKind::Text, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::summary>, m_summary,
     "the one-line summary"},
    {"handler", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::handler>, m_handler,
     "the id of the account the issue is assigned to"},
    {"resolution", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::resolution>, m_resolution,
     "the id of the resolution"},
    {"attachments_count", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::attachments_count>,
     m_attachments_count, "the number of attached files"},
    {"notes_count", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<IssueHeaderData, &IssueHeaderData::notes_count>, m_notes_count,
     "the number of notes"},
};

constinit const soap::RecordType IssueHeaderData::kType{"IssueHeaderData", &IssueHeaderData::Create,
                                                        IssueHeaderData::kMembers, false,
                                                        "The short form of an issue in lists: plain data, every member always present."};

IssueHeaderData::~IssueHeaderData() { DestroyOwnedMembers(); }

soap::RecordBase* IssueHeaderData::Create() { return new IssueHeaderData; }

}  // namespace NS_mantisconnect
