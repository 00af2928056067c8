// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// UserData: The account a user name and password sign in as, with its global access level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/AccountData.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class UserData;

class UserData : public soap::RecordBase {
 public:
  ~UserData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // account_data: the account (real_name is left out when empty).
  AccountData* account_data() const noexcept { return static_cast<AccountData*>(account_data_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_account_data(AccountData* value) noexcept {
    account_data_ = value;
    MarkStored(m_account_data);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_account_data(std::unique_ptr<AccountData> value) noexcept {
    ReplaceOwned(account_data_, value.release());
    MarkStored(m_account_data);
  }
  bool account_data_stored() const noexcept { return FlagRaised(m_account_data); }

  // access_level: the global access level (e.g. 90 administrator, 55 developer).
  std::int64_t access_level() const noexcept { return access_level_; }
  void set_access_level(std::int64_t value) noexcept {
    access_level_ = value;
    MarkStored(m_access_level);
  }
  bool access_level_stored() const noexcept { return FlagRaised(m_access_level); }

  // timezone: the account's time-zone preference.
  const std::string& timezone() const noexcept { return timezone_; }
  void set_timezone(const std::string& value) {
    timezone_ = value;
    MarkStored(m_timezone);
  }
  bool timezone_stored() const noexcept { return FlagRaised(m_timezone); }

 private:
  enum MemberIndex : unsigned {
    m_account_data,
    m_access_level,
    m_timezone,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  soap::RecordBase* account_data_ = nullptr;
  std::int64_t access_level_ = 0;
  std::string timezone_;
};

}  // namespace NS_mantisconnect
