// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// AccountData: A user account.
#pragma once

#include <cstdint>
#include <string>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class AccountData;
using AccountDataArray = soap::RecordArray<AccountData>;

class AccountData : public soap::RecordBase {
 public:
  ~AccountData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the account's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // name: the user name.
  const std::string& name() const noexcept { return name_; }
  void set_name(const std::string& value) {
    name_ = value;
    MarkStored(m_name);
  }
  bool name_stored() const noexcept { return FlagRaised(m_name); }

  // real_name: the person's name.
  const std::string& real_name() const noexcept { return real_name_; }
  void set_real_name(const std::string& value) {
    real_name_ = value;
    MarkStored(m_real_name);
  }
  bool real_name_stored() const noexcept { return FlagRaised(m_real_name); }

  // email: the e-mail address.
  const std::string& email() const noexcept { return email_; }
  void set_email(const std::string& value) {
    email_ = value;
    MarkStored(m_email);
  }
  bool email_stored() const noexcept { return FlagRaised(m_email); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_name,
    m_real_name,
    m_email,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  std::string name_;
  std::string real_name_;
  std::string email_;
};

}  // namespace NS_mantisconnect
