// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// HistoryData: One entry of an issue's change log: plain data, every member always present.
#pragma once

#include <cstdint>
#include <string>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class HistoryData;
using HistoryDataArray = soap::RecordArray<HistoryData>;

class HistoryData : public soap::RecordBase {
 public:
  ~HistoryData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // Plain data: every member is always present and always sent.
  // date: when, in Unix seconds (a number on the wire, not a date).
  std::int64_t date = 0;
  // userid: the id of the account that made the change.
  std::int64_t userid = 0;
  // username: the name of that account.
  std::string username;
  // field: the changed column (handler_id) or custom field; empty for events.
  std::string field;
  // type: the event (0 field change, 1 new issue, 2 note added, ...).
  std::int64_t type = 0;
  // old_value: the raw value before (an id, not a name); empty when unused.
  std::string old_value;
  // new_value: the raw value after; empty when unused.
  std::string new_value;

 private:
  enum MemberIndex : unsigned {
    m_date,
    m_userid,
    m_username,
    m_field,
    m_type,
    m_old_value,
    m_new_value,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();
};

}  // namespace NS_mantisconnect
