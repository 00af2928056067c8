// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// ProjectData: A project, the root of its tree of subprojects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/ObjectRef.h"
#include "soap/model/Ownership.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class ProjectData;
using ProjectDataArray = soap::RecordArray<ProjectData>;

class ProjectData : public soap::RecordBase {
 public:
  ~ProjectData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the project's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // name: the project's name.
  const std::string& name() const noexcept { return name_; }
  void set_name(const std::string& value) {
    name_ = value;
    MarkStored(m_name);
  }
  bool name_stored() const noexcept { return FlagRaised(m_name); }

  // status: the project's status (development, release, ...).
  ObjectRef* status() const noexcept { return static_cast<ObjectRef*>(status_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_status(ObjectRef* value) noexcept {
    status_ = value;
    MarkStored(m_status);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_status(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(status_, value.release());
    MarkStored(m_status);
  }
  bool status_stored() const noexcept { return FlagRaised(m_status); }

  // enabled: whether the project is in use.
  bool enabled() const noexcept { return enabled_; }
  void set_enabled(bool value) noexcept {
    enabled_ = value;
    MarkStored(m_enabled);
  }
  bool enabled_stored() const noexcept { return FlagRaised(m_enabled); }

  // view_state: who may see the project (public, private).
  ObjectRef* view_state() const noexcept { return static_cast<ObjectRef*>(view_state_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_view_state(ObjectRef* value) noexcept {
    view_state_ = value;
    MarkStored(m_view_state);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_view_state(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(view_state_, value.release());
    MarkStored(m_view_state);
  }
  bool view_state_stored() const noexcept { return FlagRaised(m_view_state); }

  // access_min: the lowest access level that may use it.
  ObjectRef* access_min() const noexcept { return static_cast<ObjectRef*>(access_min_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_access_min(ObjectRef* value) noexcept {
    access_min_ = value;
    MarkStored(m_access_min);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_access_min(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(access_min_, value.release());
    MarkStored(m_access_min);
  }
  bool access_min_stored() const noexcept { return FlagRaised(m_access_min); }

  // file_path: where its files are kept on the server.
  const std::string& file_path() const noexcept { return file_path_; }
  void set_file_path(const std::string& value) {
    file_path_ = value;
    MarkStored(m_file_path);
  }
  bool file_path_stored() const noexcept { return FlagRaised(m_file_path); }

  // description: what the project is.
  const std::string& description() const noexcept { return description_; }
  void set_description(const std::string& value) {
    description_ = value;
    MarkStored(m_description);
  }
  bool description_stored() const noexcept { return FlagRaised(m_description); }

  // subprojects: the projects directly below it.
  // The array shares storage with the member.
  ProjectDataArray subprojects() const noexcept { return ProjectDataArray(subprojects_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_subprojects(const ProjectDataArray& value) noexcept {
    subprojects_ = value.storage();
    MarkStored(m_subprojects);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_subprojects(soap::OwnedArray<ProjectData> value) noexcept {
    ReplaceOwned(subprojects_, value.release().storage());
    MarkStored(m_subprojects);
  }
  bool subprojects_stored() const noexcept { return FlagRaised(m_subprojects); }

  // inherit_global: whether it takes the global categories.
  bool inherit_global() const noexcept { return inherit_global_; }
  void set_inherit_global(bool value) noexcept {
    inherit_global_ = value;
    MarkStored(m_inherit_global);
  }
  bool inherit_global_stored() const noexcept { return FlagRaised(m_inherit_global); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_name,
    m_status,
    m_enabled,
    m_view_state,
    m_access_min,
    m_file_path,
    m_description,
    m_subprojects,
    m_inherit_global,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  std::string name_;
  soap::RecordBase* status_ = nullptr;
  bool enabled_ = false;
  soap::RecordBase* view_state_ = nullptr;
  soap::RecordBase* access_min_ = nullptr;
  std::string file_path_;
  std::string description_;
  soap::RecordArrayStorage subprojects_;
  bool inherit_global_ = false;
};

}  // namespace NS_mantisconnect
