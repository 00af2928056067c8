// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// FilterData: A filter that a user stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/AccountData.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class FilterData;
using FilterDataArray = soap::RecordArray<FilterData>;

class FilterData : public soap::RecordBase {
 public:
  ~FilterData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the filter's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // owner: the account that stored it.
  AccountData* owner() const noexcept { return static_cast<AccountData*>(owner_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_owner(AccountData* value) noexcept {
    owner_ = value;
    MarkStored(m_owner);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_owner(std::unique_ptr<AccountData> value) noexcept {
    ReplaceOwned(owner_, value.release());
    MarkStored(m_owner);
  }
  bool owner_stored() const noexcept { return FlagRaised(m_owner); }

  // project_id: the id of its project.
  std::int64_t project_id() const noexcept { return project_id_; }
  void set_project_id(std::int64_t value) noexcept {
    project_id_ = value;
    MarkStored(m_project_id);
  }
  bool project_id_stored() const noexcept { return FlagRaised(m_project_id); }

  // is_public: whether other accounts may use it.
  bool is_public() const noexcept { return is_public_; }
  void set_is_public(bool value) noexcept {
    is_public_ = value;
    MarkStored(m_is_public);
  }
  bool is_public_stored() const noexcept { return FlagRaised(m_is_public); }

  // name: the filter's name.
  const std::string& name() const noexcept { return name_; }
  void set_name(const std::string& value) {
    name_ = value;
    MarkStored(m_name);
  }
  bool name_stored() const noexcept { return FlagRaised(m_name); }

  // filter_string: the filter's criteria, as the service encodes them.
  const std::string& filter_string() const noexcept { return filter_string_; }
  void set_filter_string(const std::string& value) {
    filter_string_ = value;
    MarkStored(m_filter_string);
  }
  bool filter_string_stored() const noexcept { return FlagRaised(m_filter_string); }

  // url: a link that applies the filter.
  const std::string& url() const noexcept { return url_; }
  void set_url(const std::string& value) {
    url_ = value;
    MarkStored(m_url);
  }
  bool url_stored() const noexcept { return FlagRaised(m_url); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_owner,
    m_project_id,
    m_is_public,
    m_name,
    m_filter_string,
    m_url,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  soap::RecordBase* owner_ = nullptr;
  std::int64_t project_id_ = 0;
  bool is_public_ = false;
  std::string name_;
  std::string filter_string_;
  std::string url_;
};

}  // namespace NS_mantisconnect
