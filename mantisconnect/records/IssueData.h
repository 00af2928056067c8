// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// IssueData: A full issue with everything that hangs off it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mantisconnect/records/AccountData.h"
#include "mantisconnect/records/AttachmentData.h"
#include "mantisconnect/records/CustomFieldValueForIssueData.h"
#include "mantisconnect/records/IssueNoteData.h"
#include "mantisconnect/records/ObjectRef.h"
#include "mantisconnect/records/RelationshipData.h"
#include "soap/model/Ownership.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"
#include "soap/model/XSDateTime.h"

namespace NS_mantisconnect {

class IssueData;
using IssueDataArray = soap::RecordArray<IssueData>;

class IssueData : public soap::RecordBase {
 public:
  ~IssueData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // id: the issue's number.
  std::int64_t id() const noexcept { return id_; }
  void set_id(std::int64_t value) noexcept {
    id_ = value;
    MarkStored(m_id);
  }
  bool id_stored() const noexcept { return FlagRaised(m_id); }

  // view_state: who may see the issue (public, private).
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

  // last_updated: when the issue last changed.
  soap::XSDateTime* last_updated() const noexcept { return last_updated_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_last_updated(soap::XSDateTime* value) noexcept {
    last_updated_ = value;
    MarkStored(m_last_updated);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_last_updated(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(last_updated_, value.release());
    MarkStored(m_last_updated);
  }
  bool last_updated_stored() const noexcept { return FlagRaised(m_last_updated); }

  // project: the project the issue belongs to.
  ObjectRef* project() const noexcept { return static_cast<ObjectRef*>(project_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_project(ObjectRef* value) noexcept {
    project_ = value;
    MarkStored(m_project);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_project(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(project_, value.release());
    MarkStored(m_project);
  }
  bool project_stored() const noexcept { return FlagRaised(m_project); }

  // category: the category's name.
  const std::string& category() const noexcept { return category_; }
  void set_category(const std::string& value) {
    category_ = value;
    MarkStored(m_category);
  }
  bool category_stored() const noexcept { return FlagRaised(m_category); }

  // priority: the priority.
  ObjectRef* priority() const noexcept { return static_cast<ObjectRef*>(priority_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_priority(ObjectRef* value) noexcept {
    priority_ = value;
    MarkStored(m_priority);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_priority(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(priority_, value.release());
    MarkStored(m_priority);
  }
  bool priority_stored() const noexcept { return FlagRaised(m_priority); }

  // severity: the severity.
  ObjectRef* severity() const noexcept { return static_cast<ObjectRef*>(severity_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_severity(ObjectRef* value) noexcept {
    severity_ = value;
    MarkStored(m_severity);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_severity(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(severity_, value.release());
    MarkStored(m_severity);
  }
  bool severity_stored() const noexcept { return FlagRaised(m_severity); }

  // status: the status (new, assigned, resolved, ...).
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

  // reporter: the account that reported the issue.
  AccountData* reporter() const noexcept { return static_cast<AccountData*>(reporter_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_reporter(AccountData* value) noexcept {
    reporter_ = value;
    MarkStored(m_reporter);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_reporter(std::unique_ptr<AccountData> value) noexcept {
    ReplaceOwned(reporter_, value.release());
    MarkStored(m_reporter);
  }
  bool reporter_stored() const noexcept { return FlagRaised(m_reporter); }

  // summary: the one-line summary.
  const std::string& summary() const noexcept { return summary_; }
  void set_summary(const std::string& value) {
    summary_ = value;
    MarkStored(m_summary);
  }
  bool summary_stored() const noexcept { return FlagRaised(m_summary); }

  // version: the product version the issue was found in.
  const std::string& version() const noexcept { return version_; }
  void set_version(const std::string& value) {
    version_ = value;
    MarkStored(m_version);
  }
  bool version_stored() const noexcept { return FlagRaised(m_version); }

  // build: the product build.
  const std::string& build() const noexcept { return build_; }
  void set_build(const std::string& value) {
    build_ = value;
    MarkStored(m_build);
  }
  bool build_stored() const noexcept { return FlagRaised(m_build); }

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

  // reproducibility: how often the issue can be reproduced.
  ObjectRef* reproducibility() const noexcept { return static_cast<ObjectRef*>(reproducibility_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_reproducibility(ObjectRef* value) noexcept {
    reproducibility_ = value;
    MarkStored(m_reproducibility);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_reproducibility(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(reproducibility_, value.release());
    MarkStored(m_reproducibility);
  }
  bool reproducibility_stored() const noexcept { return FlagRaised(m_reproducibility); }

  // date_submitted: when the issue was reported.
  soap::XSDateTime* date_submitted() const noexcept { return date_submitted_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_date_submitted(soap::XSDateTime* value) noexcept {
    date_submitted_ = value;
    MarkStored(m_date_submitted);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_date_submitted(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(date_submitted_, value.release());
    MarkStored(m_date_submitted);
  }
  bool date_submitted_stored() const noexcept { return FlagRaised(m_date_submitted); }

  // sponsorship_total: the sum of its sponsorships.
  std::int64_t sponsorship_total() const noexcept { return sponsorship_total_; }
  void set_sponsorship_total(std::int64_t value) noexcept {
    sponsorship_total_ = value;
    MarkStored(m_sponsorship_total);
  }
  bool sponsorship_total_stored() const noexcept { return FlagRaised(m_sponsorship_total); }

  // handler: the account the issue is assigned to.
  AccountData* handler() const noexcept { return static_cast<AccountData*>(handler_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_handler(AccountData* value) noexcept {
    handler_ = value;
    MarkStored(m_handler);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_handler(std::unique_ptr<AccountData> value) noexcept {
    ReplaceOwned(handler_, value.release());
    MarkStored(m_handler);
  }
  bool handler_stored() const noexcept { return FlagRaised(m_handler); }

  // projection: the projected size of the fix.
  ObjectRef* projection() const noexcept { return static_cast<ObjectRef*>(projection_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_projection(ObjectRef* value) noexcept {
    projection_ = value;
    MarkStored(m_projection);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_projection(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(projection_, value.release());
    MarkStored(m_projection);
  }
  bool projection_stored() const noexcept { return FlagRaised(m_projection); }

  // eta: the estimated time to fix.
  ObjectRef* eta() const noexcept { return static_cast<ObjectRef*>(eta_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_eta(ObjectRef* value) noexcept {
    eta_ = value;
    MarkStored(m_eta);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_eta(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(eta_, value.release());
    MarkStored(m_eta);
  }
  bool eta_stored() const noexcept { return FlagRaised(m_eta); }

  // resolution: the resolution (open, fixed, ...).
  ObjectRef* resolution() const noexcept { return static_cast<ObjectRef*>(resolution_); }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_resolution(ObjectRef* value) noexcept {
    resolution_ = value;
    MarkStored(m_resolution);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_resolution(std::unique_ptr<ObjectRef> value) noexcept {
    ReplaceOwned(resolution_, value.release());
    MarkStored(m_resolution);
  }
  bool resolution_stored() const noexcept { return FlagRaised(m_resolution); }

  // fixed_in_version: the version that fixes the issue.
  const std::string& fixed_in_version() const noexcept { return fixed_in_version_; }
  void set_fixed_in_version(const std::string& value) {
    fixed_in_version_ = value;
    MarkStored(m_fixed_in_version);
  }
  bool fixed_in_version_stored() const noexcept { return FlagRaised(m_fixed_in_version); }

  // target_version: the version meant to fix the issue.
  const std::string& target_version() const noexcept { return target_version_; }
  void set_target_version(const std::string& value) {
    target_version_ = value;
    MarkStored(m_target_version);
  }
  bool target_version_stored() const noexcept { return FlagRaised(m_target_version); }

  // description: the full description.
  const std::string& description() const noexcept { return description_; }
  void set_description(const std::string& value) {
    description_ = value;
    MarkStored(m_description);
  }
  bool description_stored() const noexcept { return FlagRaised(m_description); }

  // steps_to_reproduce: how to reproduce the issue.
  const std::string& steps_to_reproduce() const noexcept { return steps_to_reproduce_; }
  void set_steps_to_reproduce(const std::string& value) {
    steps_to_reproduce_ = value;
    MarkStored(m_steps_to_reproduce);
  }
  bool steps_to_reproduce_stored() const noexcept { return FlagRaised(m_steps_to_reproduce); }

  // additional_information: anything else the reporter added.
  const std::string& additional_information() const noexcept { return additional_information_; }
  void set_additional_information(const std::string& value) {
    additional_information_ = value;
    MarkStored(m_additional_information);
  }
  bool additional_information_stored() const noexcept { return FlagRaised(m_additional_information); }

  // attachments: the files attached to the issue.
  // The array shares storage with the member.
  AttachmentDataArray attachments() const noexcept { return AttachmentDataArray(attachments_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_attachments(const AttachmentDataArray& value) noexcept {
    attachments_ = value.storage();
    MarkStored(m_attachments);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_attachments(soap::OwnedArray<AttachmentData> value) noexcept {
    ReplaceOwned(attachments_, value.release().storage());
    MarkStored(m_attachments);
  }
  bool attachments_stored() const noexcept { return FlagRaised(m_attachments); }

  // relationships: the issue's links to other issues.
  // The array shares storage with the member.
  RelationshipDataArray relationships() const noexcept { return RelationshipDataArray(relationships_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_relationships(const RelationshipDataArray& value) noexcept {
    relationships_ = value.storage();
    MarkStored(m_relationships);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_relationships(soap::OwnedArray<RelationshipData> value) noexcept {
    ReplaceOwned(relationships_, value.release().storage());
    MarkStored(m_relationships);
  }
  bool relationships_stored() const noexcept { return FlagRaised(m_relationships); }

  // notes: the notes on the issue, oldest first.
  // The array shares storage with the member.
  IssueNoteDataArray notes() const noexcept { return IssueNoteDataArray(notes_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_notes(const IssueNoteDataArray& value) noexcept {
    notes_ = value.storage();
    MarkStored(m_notes);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_notes(soap::OwnedArray<IssueNoteData> value) noexcept {
    ReplaceOwned(notes_, value.release().storage());
    MarkStored(m_notes);
  }
  bool notes_stored() const noexcept { return FlagRaised(m_notes); }

  // custom_fields: the custom field values.
  // The array shares storage with the member.
  CustomFieldValueForIssueDataArray custom_fields() const noexcept { return CustomFieldValueForIssueDataArray(custom_fields_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_custom_fields(const CustomFieldValueForIssueDataArray& value) noexcept {
    custom_fields_ = value.storage();
    MarkStored(m_custom_fields);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_custom_fields(soap::OwnedArray<CustomFieldValueForIssueData> value) noexcept {
    ReplaceOwned(custom_fields_, value.release().storage());
    MarkStored(m_custom_fields);
  }
  bool custom_fields_stored() const noexcept { return FlagRaised(m_custom_fields); }

  // due_date: when the issue is due.
  soap::XSDateTime* due_date() const noexcept { return due_date_; }
  // Takes ownership of `value`. The object held before is not destroyed: it is
  // the caller's again.
  void set_due_date(soap::XSDateTime* value) noexcept {
    due_date_ = value;
    MarkStored(m_due_date);
  }
  // Takes ownership of `value` and destroys the object held before.
  void set_due_date(std::unique_ptr<soap::XSDateTime> value) noexcept {
    ReplaceOwned(due_date_, value.release());
    MarkStored(m_due_date);
  }
  bool due_date_stored() const noexcept { return FlagRaised(m_due_date); }

  // monitors: the accounts that watch the issue.
  // The array shares storage with the member.
  AccountDataArray monitors() const noexcept { return AccountDataArray(monitors_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_monitors(const AccountDataArray& value) noexcept {
    monitors_ = value.storage();
    MarkStored(m_monitors);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_monitors(soap::OwnedArray<AccountData> value) noexcept {
    ReplaceOwned(monitors_, value.release().storage());
    MarkStored(m_monitors);
  }
  bool monitors_stored() const noexcept { return FlagRaised(m_monitors); }

  // sticky: whether the issue stays at the top of lists.
  bool sticky() const noexcept { return sticky_; }
  void set_sticky(bool value) noexcept {
    sticky_ = value;
    MarkStored(m_sticky);
  }
  bool sticky_stored() const noexcept { return FlagRaised(m_sticky); }

  // tags: the issue's tags, by id and name.
  // The array shares storage with the member.
  ObjectRefArray tags() const noexcept { return ObjectRefArray(tags_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_tags(const ObjectRefArray& value) noexcept {
    tags_ = value.storage();
    MarkStored(m_tags);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_tags(soap::OwnedArray<ObjectRef> value) noexcept {
    ReplaceOwned(tags_, value.release().storage());
    MarkStored(m_tags);
  }
  bool tags_stored() const noexcept { return FlagRaised(m_tags); }

 private:
  enum MemberIndex : unsigned {
    m_id,
    m_view_state,
    m_last_updated,
    m_project,
    m_category,
    m_priority,
    m_severity,
    m_status,
    m_reporter,
    m_summary,
    m_version,
    m_build,
    m_platform,
    m_os,
    m_os_build,
    m_reproducibility,
    m_date_submitted,
    m_sponsorship_total,
    m_handler,
    m_projection,
    m_eta,
    m_resolution,
    m_fixed_in_version,
    m_target_version,
    m_description,
    m_steps_to_reproduce,
    m_additional_information,
    m_attachments,
    m_relationships,
    m_notes,
    m_custom_fields,
    m_due_date,
    m_monitors,
    m_sticky,
    m_tags,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  std::int64_t id_ = 0;
  soap::RecordBase* view_state_ = nullptr;
  soap::XSDateTime* last_updated_ = nullptr;
  soap::RecordBase* project_ = nullptr;
  std::string category_;
  soap::RecordBase* priority_ = nullptr;
  soap::RecordBase* severity_ = nullptr;
  soap::RecordBase* status_ = nullptr;
  soap::RecordBase* reporter_ = nullptr;
  std::string summary_;
  std::string version_;
  std::string build_;
  std::string platform_;
  std::string os_;
  std::string os_build_;
  soap::RecordBase* reproducibility_ = nullptr;
  soap::XSDateTime* date_submitted_ = nullptr;
  std::int64_t sponsorship_total_ = 0;
  soap::RecordBase* handler_ = nullptr;
  soap::RecordBase* projection_ = nullptr;
  soap::RecordBase* eta_ = nullptr;
  soap::RecordBase* resolution_ = nullptr;
  std::string fixed_in_version_;
  std::string target_version_;
  std::string description_;
  std::string steps_to_reproduce_;
  std::string additional_information_;
  soap::RecordArrayStorage attachments_;
  soap::RecordArrayStorage relationships_;
  soap::RecordArrayStorage notes_;
  soap::RecordArrayStorage custom_fields_;
  soap::XSDateTime* due_date_ = nullptr;
  soap::RecordArrayStorage monitors_;
  bool sticky_ = false;
  soap::RecordArrayStorage tags_;
};

}  // namespace NS_mantisconnect
