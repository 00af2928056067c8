// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// ProjectVersionData: A version of a project.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

namespace NS_mantisconnect {

class ProjectVersionData;
using ProjectVersionDataArray = soap::RecordArray<ProjectVersionData>;

class ProjectVersionData : public soap::RecordBase {
 public:
  ~ProjectVersionData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the version's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // name: the version's name.
  const std::string& name() const noexcept { return name_; }
  void set_name(const std::string& value) {
    name_ = value;
    MarkStored(m_name);
  }
  bool name_stored() const noexcept { return FlagRaised(m_name); }

  // project_id: the id of the project it belongs to.
  std::int64_t project_id() const noexcept { return project_id_; }
  void set_project_id(std::int64_t value) noexcept {
    project_id_ = value;
    MarkStored(m_project_id);
  }
  bool project_id_stored() const noexcept { return FlagRaised(m_project_id); }

  // date_order: its date, by which versions are ordered.
  soap::XSDateTime* date_order() const noexcept { return date_order_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_date_order(soap::XSDateTime* value) noexcept {
    date_order_ = value;
    MarkStored(m_date_order);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_date_order(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(date_order_, value.release());
    MarkStored(m_date_order);
  }
  bool date_order_stored() const noexcept { return FlagRaised(m_date_order); }

  // description: what the version is.
  const std::string& description() const noexcept { return description_; }
  void set_description(const std::string& value) {
    description_ = value;
    MarkStored(m_description);
  }
  bool description_stored() const noexcept { return FlagRaised(m_description); }

  // released: whether it has been released.
  bool released() const noexcept { return released_; }
  void set_released(bool value) noexcept {
    released_ = value;
    MarkStored(m_released);
  }
  bool released_stored() const noexcept { return FlagRaised(m_released); }

  // obsolete: whether it is no longer offered.
  bool obsolete() const noexcept { return obsolete_; }
  void set_obsolete(bool value) noexcept {
    obsolete_ = value;
    MarkStored(m_obsolete);
  }
  bool obsolete_stored() const noexcept { return FlagRaised(m_obsolete); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_name,
    m_project_id,
    m_date_order,
    m_description,
    m_released,
    m_obsolete,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  std::string name_;
  std::int64_t project_id_ = 0;
  soap::XSDateTime* date_order_ = nullptr;
  std::string description_;
  bool released_ = false;
  bool obsolete_ = false;
};

}  // namespace NS_mantisconnect
