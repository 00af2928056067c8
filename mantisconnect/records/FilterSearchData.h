// Generated from codegen/RecordTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// FilterSearchData: Search criteria given in the call: the members set are combined with AND, the
// values inside one list with OR.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "mantisconnect/records/FilterCustomField.h"
#include "soap/model/Ownership.h"
#include "soap/model/RecordArray.h"
#include "soap/model/RecordBase.h"

namespace NS_mantisconnect {

class FilterSearchData;

class FilterSearchData : public soap::RecordBase {
 public:
  ~FilterSearchData() override;

  // The member table that encoding, decoding, copying and destruction read.
  static const soap::RecordType kType;
  const soap::RecordType& record_type() const noexcept override { return kType; }

  // project_id: the projects to search; unset: all the account may read.
  // The array shares storage with the member.
  soap::IntegerArray project_id() const noexcept { return project_id_; }
  void set_project_id(soap::IntegerArray value) noexcept {
    project_id_ = std::move(value);
    MarkStored(m_project_id);
  }
  bool project_id_stored() const noexcept { return FlagRaised(m_project_id); }

  // search: free text matched against the issues' texts.
  const std::string& search() const noexcept { return search_; }
  void set_search(const std::string& value) {
    search_ = value;
    MarkStored(m_search);
  }
  bool search_stored() const noexcept { return FlagRaised(m_search); }

  // category: category names.
  // The array shares storage with the member.
  soap::TextArray category() const noexcept { return category_; }
  void set_category(soap::TextArray value) noexcept {
    category_ = std::move(value);
    MarkStored(m_category);
  }
  bool category_stored() const noexcept { return FlagRaised(m_category); }

  // severity_id: severities.
  // The array shares storage with the member.
  soap::IntegerArray severity_id() const noexcept { return severity_id_; }
  void set_severity_id(soap::IntegerArray value) noexcept {
    severity_id_ = std::move(value);
    MarkStored(m_severity_id);
  }
  bool severity_id_stored() const noexcept { return FlagRaised(m_severity_id); }

  // status_id: statuses.
  // The array shares storage with the member.
  soap::IntegerArray status_id() const noexcept { return status_id_; }
  void set_status_id(soap::IntegerArray value) noexcept {
    status_id_ = std::move(value);
    MarkStored(m_status_id);
  }
  bool status_id_stored() const noexcept { return FlagRaised(m_status_id); }

  // priority_id: priorities.
  // The array shares storage with the member.
  soap::IntegerArray priority_id() const noexcept { return priority_id_; }
  void set_priority_id(soap::IntegerArray value) noexcept {
    priority_id_ = std::move(value);
    MarkStored(m_priority_id);
  }
  bool priority_id_stored() const noexcept { return FlagRaised(m_priority_id); }

  // reporter_id: ids of reporting accounts.
  // The array shares storage with the member.
  soap::IntegerArray reporter_id() const noexcept { return reporter_id_; }
  void set_reporter_id(soap::IntegerArray value) noexcept {
    reporter_id_ = std::move(value);
    MarkStored(m_reporter_id);
  }
  bool reporter_id_stored() const noexcept { return FlagRaised(m_reporter_id); }

  // handler_id: ids of the accounts issues are assigned to.
  // The array shares storage with the member.
  soap::IntegerArray handler_id() const noexcept { return handler_id_; }
  void set_handler_id(soap::IntegerArray value) noexcept {
    handler_id_ = std::move(value);
    MarkStored(m_handler_id);
  }
  bool handler_id_stored() const noexcept { return FlagRaised(m_handler_id); }

  // note_user_id: ids of accounts that wrote notes.
  // The array shares storage with the member.
  soap::IntegerArray note_user_id() const noexcept { return note_user_id_; }
  void set_note_user_id(soap::IntegerArray value) noexcept {
    note_user_id_ = std::move(value);
    MarkStored(m_note_user_id);
  }
  bool note_user_id_stored() const noexcept { return FlagRaised(m_note_user_id); }

  // resolution_id: resolutions.
  // The array shares storage with the member.
  soap::IntegerArray resolution_id() const noexcept { return resolution_id_; }
  void set_resolution_id(soap::IntegerArray value) noexcept {
    resolution_id_ = std::move(value);
    MarkStored(m_resolution_id);
  }
  bool resolution_id_stored() const noexcept { return FlagRaised(m_resolution_id); }

  // product_version: product versions.
  // The array shares storage with the member.
  soap::TextArray product_version() const noexcept { return product_version_; }
  void set_product_version(soap::TextArray value) noexcept {
    product_version_ = std::move(value);
    MarkStored(m_product_version);
  }
  bool product_version_stored() const noexcept { return FlagRaised(m_product_version); }

  // user_monitor_id: ids of accounts that watch the issues.
  // The array shares storage with the member.
  soap::IntegerArray user_monitor_id() const noexcept { return user_monitor_id_; }
  void set_user_monitor_id(soap::IntegerArray value) noexcept {
    user_monitor_id_ = std::move(value);
    MarkStored(m_user_monitor_id);
  }
  bool user_monitor_id_stored() const noexcept { return FlagRaised(m_user_monitor_id); }

  // hide_status_id: statuses to hide.
  // The array shares storage with the member.
  soap::IntegerArray hide_status_id() const noexcept { return hide_status_id_; }
  void set_hide_status_id(soap::IntegerArray value) noexcept {
    hide_status_id_ = std::move(value);
    MarkStored(m_hide_status_id);
  }
  bool hide_status_id_stored() const noexcept { return FlagRaised(m_hide_status_id); }

  // sort: the column to sort by (id, last_updated, ...).
  const std::string& sort() const noexcept { return sort_; }
  void set_sort(const std::string& value) {
    sort_ = value;
    MarkStored(m_sort);
  }
  bool sort_stored() const noexcept { return FlagRaised(m_sort); }

  // sort_direction: ASC or DESC.
  const std::string& sort_direction() const noexcept { return sort_direction_; }
  void set_sort_direction(const std::string& value) {
    sort_direction_ = value;
    MarkStored(m_sort_direction);
  }
  bool sort_direction_stored() const noexcept { return FlagRaised(m_sort_direction); }

  // sticky: whether sticky issues come first.
  bool sticky() const noexcept { return sticky_; }
  void set_sticky(bool value) noexcept {
    sticky_ = value;
    MarkStored(m_sticky);
  }
  bool sticky_stored() const noexcept { return FlagRaised(m_sticky); }

  // view_state_id: view states (newer servers ignore it).
  // The array shares storage with the member.
  soap::IntegerArray view_state_id() const noexcept { return view_state_id_; }
  void set_view_state_id(soap::IntegerArray value) noexcept {
    view_state_id_ = std::move(value);
    MarkStored(m_view_state_id);
  }
  bool view_state_id_stored() const noexcept { return FlagRaised(m_view_state_id); }

  // fixed_in_version: versions that fix the issues.
  // The array shares storage with the member.
  soap::TextArray fixed_in_version() const noexcept { return fixed_in_version_; }
  void set_fixed_in_version(soap::TextArray value) noexcept {
    fixed_in_version_ = std::move(value);
    MarkStored(m_fixed_in_version);
  }
  bool fixed_in_version_stored() const noexcept { return FlagRaised(m_fixed_in_version); }

  // target_version: versions meant to fix the issues.
  // The array shares storage with the member.
  soap::TextArray target_version() const noexcept { return target_version_; }
  void set_target_version(soap::TextArray value) noexcept {
    target_version_ = std::move(value);
    MarkStored(m_target_version);
  }
  bool target_version_stored() const noexcept { return FlagRaised(m_target_version); }

  // platform: platforms.
  // The array shares storage with the member.
  soap::TextArray platform() const noexcept { return platform_; }
  void set_platform(soap::TextArray value) noexcept {
    platform_ = std::move(value);
    MarkStored(m_platform);
  }
  bool platform_stored() const noexcept { return FlagRaised(m_platform); }

  // os: operating systems.
  // The array shares storage with the member.
  soap::TextArray os() const noexcept { return os_; }
  void set_os(soap::TextArray value) noexcept {
    os_ = std::move(value);
    MarkStored(m_os);
  }
  bool os_stored() const noexcept { return FlagRaised(m_os); }

  // os_build: operating system versions.
  // The array shares storage with the member.
  soap::TextArray os_build() const noexcept { return os_build_; }
  void set_os_build(soap::TextArray value) noexcept {
    os_build_ = std::move(value);
    MarkStored(m_os_build);
  }
  bool os_build_stored() const noexcept { return FlagRaised(m_os_build); }

  // start_day: submitted on or after: day (any date member turns the range on).
  std::int64_t start_day() const noexcept { return start_day_; }
  void set_start_day(std::int64_t value) noexcept {
    start_day_ = value;
    MarkStored(m_start_day);
  }
  bool start_day_stored() const noexcept { return FlagRaised(m_start_day); }

  // start_month: submitted on or after: month.
  std::int64_t start_month() const noexcept { return start_month_; }
  void set_start_month(std::int64_t value) noexcept {
    start_month_ = value;
    MarkStored(m_start_month);
  }
  bool start_month_stored() const noexcept { return FlagRaised(m_start_month); }

  // start_year: submitted on or after: year.
  std::int64_t start_year() const noexcept { return start_year_; }
  void set_start_year(std::int64_t value) noexcept {
    start_year_ = value;
    MarkStored(m_start_year);
  }
  bool start_year_stored() const noexcept { return FlagRaised(m_start_year); }

  // end_day: submitted on or before: day.
  std::int64_t end_day() const noexcept { return end_day_; }
  void set_end_day(std::int64_t value) noexcept {
    end_day_ = value;
    MarkStored(m_end_day);
  }
  bool end_day_stored() const noexcept { return FlagRaised(m_end_day); }

  // end_month: submitted on or before: month.
  std::int64_t end_month() const noexcept { return end_month_; }
  void set_end_month(std::int64_t value) noexcept {
    end_month_ = value;
    MarkStored(m_end_month);
  }
  bool end_month_stored() const noexcept { return FlagRaised(m_end_month); }

  // end_year: submitted on or before: year.
  std::int64_t end_year() const noexcept { return end_year_; }
  void set_end_year(std::int64_t value) noexcept {
    end_year_ = value;
    MarkStored(m_end_year);
  }
  bool end_year_stored() const noexcept { return FlagRaised(m_end_year); }

  // last_update_start_day: last changed on or after: day.
  std::int64_t last_update_start_day() const noexcept { return last_update_start_day_; }
  void set_last_update_start_day(std::int64_t value) noexcept {
    last_update_start_day_ = value;
    MarkStored(m_last_update_start_day);
  }
  bool last_update_start_day_stored() const noexcept { return FlagRaised(m_last_update_start_day); }

  // last_update_start_month: last changed on or after: month.
  std::int64_t last_update_start_month() const noexcept { return last_update_start_month_; }
  void set_last_update_start_month(std::int64_t value) noexcept {
    last_update_start_month_ = value;
    MarkStored(m_last_update_start_month);
  }
  bool last_update_start_month_stored() const noexcept { return FlagRaised(m_last_update_start_month); }

  // last_update_start_year: last changed on or after: year.
  std::int64_t last_update_start_year() const noexcept { return last_update_start_year_; }
  void set_last_update_start_year(std::int64_t value) noexcept {
    last_update_start_year_ = value;
    MarkStored(m_last_update_start_year);
  }
  bool last_update_start_year_stored() const noexcept { return FlagRaised(m_last_update_start_year); }

  // last_update_end_day: last changed on or before: day.
  std::int64_t last_update_end_day() const noexcept { return last_update_end_day_; }
  void set_last_update_end_day(std::int64_t value) noexcept {
    last_update_end_day_ = value;
    MarkStored(m_last_update_end_day);
  }
  bool last_update_end_day_stored() const noexcept { return FlagRaised(m_last_update_end_day); }

  // last_update_end_month: last changed on or before: month.
  std::int64_t last_update_end_month() const noexcept { return last_update_end_month_; }
  void set_last_update_end_month(std::int64_t value) noexcept {
    last_update_end_month_ = value;
    MarkStored(m_last_update_end_month);
  }
  bool last_update_end_month_stored() const noexcept { return FlagRaised(m_last_update_end_month); }

  // last_update_end_year: last changed on or before: year.
  std::int64_t last_update_end_year() const noexcept { return last_update_end_year_; }
  void set_last_update_end_year(std::int64_t value) noexcept {
    last_update_end_year_ = value;
    MarkStored(m_last_update_end_year);
  }
  bool last_update_end_year_stored() const noexcept { return FlagRaised(m_last_update_end_year); }

  // tag_string: tag names, separated by commas.
  const std::string& tag_string() const noexcept { return tag_string_; }
  void set_tag_string(const std::string& value) {
    tag_string_ = value;
    MarkStored(m_tag_string);
  }
  bool tag_string_stored() const noexcept { return FlagRaised(m_tag_string); }

  // tag_select: tag ids.
  // The array shares storage with the member.
  soap::IntegerArray tag_select() const noexcept { return tag_select_; }
  void set_tag_select(soap::IntegerArray value) noexcept {
    tag_select_ = std::move(value);
    MarkStored(m_tag_select);
  }
  bool tag_select_stored() const noexcept { return FlagRaised(m_tag_select); }

  // custom_fields: accepted values per custom field.
  // The array shares storage with the member.
  FilterCustomFieldArray custom_fields() const noexcept { return FilterCustomFieldArray(custom_fields_); }
  // Shares `value`'s storage and owns the records its elements point to from
  // now on. The records held before are not destroyed: they are the caller's.
  void set_custom_fields(const FilterCustomFieldArray& value) noexcept {
    custom_fields_ = value.storage();
    MarkStored(m_custom_fields);
  }
  // Takes the records of `value` and destroys the records held before.
  void set_custom_fields(soap::OwnedArray<FilterCustomField> value) noexcept {
    ReplaceOwned(custom_fields_, value.release().storage());
    MarkStored(m_custom_fields);
  }
  bool custom_fields_stored() const noexcept { return FlagRaised(m_custom_fields); }

 private:
  enum MemberIndex : unsigned {
    m_project_id,
    m_search,
    m_category,
    m_severity_id,
    m_status_id,
    m_priority_id,
    m_reporter_id,
    m_handler_id,
    m_note_user_id,
    m_resolution_id,
    m_product_version,
    m_user_monitor_id,
    m_hide_status_id,
    m_sort,
    m_sort_direction,
    m_sticky,
    m_view_state_id,
    m_fixed_in_version,
    m_target_version,
    m_platform,
    m_os,
    m_os_build,
    m_start_day,
    m_start_month,
    m_start_year,
    m_end_day,
    m_end_month,
    m_end_year,
    m_last_update_start_day,
    m_last_update_start_month,
    m_last_update_start_year,
    m_last_update_end_day,
    m_last_update_end_month,
    m_last_update_end_year,
    m_tag_string,
    m_tag_select,
    m_custom_fields,
    kMemberCount
  };
  static const soap::MemberInfo kMembers[kMemberCount];
  static soap::RecordBase* Create();

  soap::IntegerArray project_id_;
  std::string search_;
  soap::TextArray category_;
  soap::IntegerArray severity_id_;
  soap::IntegerArray status_id_;
  soap::IntegerArray priority_id_;
  soap::IntegerArray reporter_id_;
  soap::IntegerArray handler_id_;
  soap::IntegerArray note_user_id_;
  soap::IntegerArray resolution_id_;
  soap::TextArray product_version_;
  soap::IntegerArray user_monitor_id_;
  soap::IntegerArray hide_status_id_;
  std::string sort_;
  std::string sort_direction_;
  bool sticky_ = false;
  soap::IntegerArray view_state_id_;
  soap::TextArray fixed_in_version_;
  soap::TextArray target_version_;
  soap::TextArray platform_;
  soap::TextArray os_;
  soap::TextArray os_build_;
  std::int64_t start_day_ = 0;
  std::int64_t start_month_ = 0;
  std::int64_t start_year_ = 0;
  std::int64_t end_day_ = 0;
  std::int64_t end_month_ = 0;
  std::int64_t end_year_ = 0;
  std::int64_t last_update_start_day_ = 0;
  std::int64_t last_update_start_month_ = 0;
  std::int64_t last_update_start_year_ = 0;
  std::int64_t last_update_end_day_ = 0;
  std::int64_t last_update_end_month_ = 0;
  std::int64_t last_update_end_year_ = 0;
  std::string tag_string_;
  soap::IntegerArray tag_select_;
  soap::RecordArrayStorage custom_fields_;
};

}  // namespace NS_mantisconnect
