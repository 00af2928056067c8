// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// TagData: A tag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/AccountData.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

namespace NS_mantisconnect {

class TagData;
using TagDataArray = soap::RecordArray<TagData>;

class TagData : public soap::RecordBase {
 public:
  ~TagData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the tag's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // user_id: the account that made the tag.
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

  // name: the tag's name.
  const std::string& name() const noexcept { return name_; }
  void set_name(const std::string& value) {
    name_ = value;
    MarkStored(m_name);
  }
  bool name_stored() const noexcept { return FlagRaised(m_name); }

  // description: what the tag means.
  const std::string& description() const noexcept { return description_; }
  void set_description(const std::string& value) {
    description_ = value;
    MarkStored(m_description);
  }
  bool description_stored() const noexcept { return FlagRaised(m_description); }

  // date_created: when it was made.
  soap::XSDateTime* date_created() const noexcept { return date_created_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_date_created(soap::XSDateTime* value) noexcept {
    date_created_ = value;
    MarkStored(m_date_created);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_date_created(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(date_created_, value.release());
    MarkStored(m_date_created);
  }
  bool date_created_stored() const noexcept { return FlagRaised(m_date_created); }

  // date_updated: when it last changed.
  soap::XSDateTime* date_updated() const noexcept { return date_updated_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_date_updated(soap::XSDateTime* value) noexcept {
    date_updated_ = value;
    MarkStored(m_date_updated);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_date_updated(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(date_updated_, value.release());
    MarkStored(m_date_updated);
  }
  bool date_updated_stored() const noexcept { return FlagRaised(m_date_updated); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_user_id,
    m_name,
    m_description,
    m_date_created,
    m_date_updated,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  soap::RecordBase* user_id_ = nullptr;
  std::string name_;
  std::string description_;
  soap::XSDateTime* date_created_ = nullptr;
  soap::XSDateTime* date_updated_ = nullptr;
};

}  // namespace NS_mantisconnect
