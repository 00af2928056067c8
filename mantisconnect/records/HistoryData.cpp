// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/records/HistoryData.h"

namespace NS_mantisconnect {

constinit const soap::MemberInfo HistoryData::kMembers[kMemberCount] = {
    {"date", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<HistoryData, &HistoryData::date>, m_date,
     "when, in Unix seconds (a number on the wire, not a date)"},
    {"userid", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<HistoryData, &HistoryData::userid>, m_userid,
     "the id of the account that made the change"},
    {"username", soap::ValueKind::Text, false, nullptr,
     &soap::detail::FieldOf<HistoryData, &HistoryData::username>, m_username,
     "the name of that account"},
    {"field", soap::ValueKind::Text, false, nullptr,
     &soap::detail::FieldOf<HistoryData, &HistoryData::field>, m_field,
     "the changed column (handler_id) or custom field; empty for events"},
    {"type", soap::ValueKind::Integer, false, nullptr,
     &soap::detail::FieldOf<HistoryData, &HistoryData::type>, m_type,
     "the event (0 field change, 1 new issue, 2 note added, ...)"},
    {"old_value", soap::ValueKind::Text, false, nullptr,
     &soap::detail::FieldOf<HistoryData, &HistoryData::old_value>, m_old_value,
     "the raw value before (an id, not a name); empty when unused"},
    {"new_value", soap::ValueKind::Text, false, nullptr,
     &soap::detail::FieldOf<HistoryData, &HistoryData::new_value>, m_new_value,
     "the raw value after; empty when unused"},
};

constinit const soap::RecordType HistoryData::kType{"HistoryData", &HistoryData::Create,
                                                    HistoryData::kMembers, false,
                                                    "One entry of an issue's change log: plain data, every member always present."};

HistoryData::~HistoryData() { DestroyOwnedMembers(); }

soap::RecordBase* HistoryData::Create() { return new HistoryData; }

}  // namespace NS_mantisconnect
