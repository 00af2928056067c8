// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// ProfileData: A user's platform profile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/AccountData.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class ProfileData;
using ProfileDataArray = soap::RecordArray<ProfileData>;

class ProfileData : public soap::RecordBase {
 public:
  ~ProfileData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the profile's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // user_id: the account the profile belongs to.
  AccountData* user_id() const noexcept { return static_cast<AccountData*>(user_id_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_user_id(AccountData* value) noexcept {
    user_id_ = value;
    MarkStored(m_user_id);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_user_id(std::unique_ptr<AccountData> value) noexcept {
    ReplaceOwned(user_id_, value.release());
    MarkStored(m_user_id);
  }
  bool user_id_stored() const noexcept { return FlagRaised(m_user_id); }

  // platform: the platform.
  const std::string& platform() const noexcept { return platform_; }
  void set_platform(const std::string& value) {
    platform_ = value;
    MarkStored(m_platform);
  }
  bool platform_stored() const noexcept { return FlagRaised(m_platform); }

  // os: the operating system.
  const std::string& os() const noexcept { return os_; }
  void set_os(const std::string& value) {
    os_ = value;
    MarkStored(m_os);
  }
  bool os_stored() const noexcept { return FlagRaised(m_os); }

  // os_build: the operating system's version.
  const std::string& os_build() const noexcept { return os_build_; }
  void set_os_build(const std::string& value) {
    os_build_ = value;
    MarkStored(m_os_build);
  }
  bool os_build_stored() const noexcept { return FlagRaised(m_os_build); }

  // description: what the profile is.
  const std::string& description() const noexcept { return description_; }
  void set_description(const std::string& value) {
    description_ = value;
    MarkStored(m_description);
  }
  bool description_stored() const noexcept { return FlagRaised(m_description); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_user_id,
    m_platform,
    m_os,
    m_os_build,
    m_description,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  soap::RecordBase* user_id_ = nullptr;
  std::string platform_;
  std::string os_;
  std::string os_build_;
  std::string description_;
};

}  // namespace NS_mantisconnect
