// Client side of MantisConnectPortType: each operation hands its arguments
// and its row of the operation table to the invoker and converts the
// decoded result to the operation's C++ type.
#pragma once

#include <array>
#include <memory>

#include "mantisconnect/binding/MantisConnectPortType.h"
#include "mantisconnect/binding/Operations.h"
#include "soap/transport/HttpInvoker.h"

namespace NS_mantisconnect {

class MantisConnectProxy final : public MantisConnectPortType {
 public:
  explicit MantisConnectProxy(std::shared_ptr<soap::HttpInvoker> invoker)
      : invoker_(std::move(invoker)) {}

  std::string mc_version() override {
    return Call<std::string>(Op::mc_version);
  }
  ObjectRefArray mc_enum_status(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_status, username, password);
  }
  ObjectRefArray mc_enum_priorities(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_priorities, username, password);
  }
  ObjectRefArray mc_enum_severities(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_severities, username, password);
  }
  ObjectRefArray mc_enum_reproducibilities(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_reproducibilities, username, password);
  }
  ObjectRefArray mc_enum_projections(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_projections, username, password);
  }
  ObjectRefArray mc_enum_etas(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_etas, username, password);
  }
  ObjectRefArray mc_enum_resolutions(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_resolutions, username, password);
  }
  ObjectRefArray mc_enum_access_levels(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_access_levels, username, password);
  }
  ObjectRefArray mc_enum_project_status(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_project_status, username, password);
  }
  ObjectRefArray mc_enum_project_view_states(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_project_view_states, username, password);
  }
  ObjectRefArray mc_enum_view_states(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_view_states, username, password);
  }
  ObjectRefArray mc_enum_custom_field_types(const std::string& username, const std::string& password) override {
    return Call<ObjectRefArray>(Op::mc_enum_custom_field_types, username, password);
  }
  std::string mc_enum_get(const std::string& username, const std::string& password, const std::string& enumeration) override {
    return Call<std::string>(Op::mc_enum_get, username, password, enumeration);
  }
  bool mc_issue_exists(const std::string& username, const std::string& password, std::int64_t issue_id) override {
    return Call<bool>(Op::mc_issue_exists, username, password, issue_id);
  }
  IssueData* mc_issue_get(const std::string& username, const std::string& password, std::int64_t issue_id) override {
    return Call<IssueData*>(Op::mc_issue_get, username, password, issue_id);
  }
  std::int64_t mc_issue_get_biggest_id(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<std::int64_t>(Op::mc_issue_get_biggest_id, username, password, project_id);
  }
  std::int64_t mc_issue_get_id_from_summary(const std::string& username, const std::string& password, const std::string& summary) override {
    return Call<std::int64_t>(Op::mc_issue_get_id_from_summary, username, password, summary);
  }
  std::int64_t mc_issue_add(const std::string& username, const std::string& password, const IssueData* issue) override {
    return Call<std::int64_t>(Op::mc_issue_add, username, password, issue);
  }
  bool mc_issue_update(const std::string& username, const std::string& password, std::int64_t issueId, const IssueData* issue) override {
    return Call<bool>(Op::mc_issue_update, username, password, issueId, issue);
  }
  bool mc_issue_set_tags(const std::string& username, const std::string& password, std::int64_t issue_id, const TagDataArray& tags) override {
    return Call<bool>(Op::mc_issue_set_tags, username, password, issue_id, tags);
  }
  bool mc_issue_delete(const std::string& username, const std::string& password, std::int64_t issue_id) override {
    return Call<bool>(Op::mc_issue_delete, username, password, issue_id);
  }
  std::int64_t mc_issue_note_add(const std::string& username, const std::string& password, std::int64_t issue_id, const IssueNoteData* note) override {
    return Call<std::int64_t>(Op::mc_issue_note_add, username, password, issue_id, note);
  }
  bool mc_issue_note_delete(const std::string& username, const std::string& password, std::int64_t issue_note_id) override {
    return Call<bool>(Op::mc_issue_note_delete, username, password, issue_note_id);
  }
  bool mc_issue_note_update(const std::string& username, const std::string& password, const IssueNoteData* note) override {
    return Call<bool>(Op::mc_issue_note_update, username, password, note);
  }
  std::int64_t mc_issue_relationship_add(const std::string& username, const std::string& password, std::int64_t issue_id, const RelationshipData* relationship) override {
    return Call<std::int64_t>(Op::mc_issue_relationship_add, username, password, issue_id, relationship);
  }
  bool mc_issue_relationship_delete(const std::string& username, const std::string& password, std::int64_t issue_id, std::int64_t relationship_id) override {
    return Call<bool>(Op::mc_issue_relationship_delete, username, password, issue_id, relationship_id);
  }
  std::int64_t mc_issue_attachment_add(const std::string& username, const std::string& password, std::int64_t issue_id, const std::string& name, const std::string& file_type, const soap::ByteArray& content) override {
    return Call<std::int64_t>(Op::mc_issue_attachment_add, username, password, issue_id, name, file_type, content);
  }
  bool mc_issue_attachment_delete(const std::string& username, const std::string& password, std::int64_t issue_attachment_id) override {
    return Call<bool>(Op::mc_issue_attachment_delete, username, password, issue_attachment_id);
  }
  soap::ByteArray mc_issue_attachment_get(const std::string& username, const std::string& password, std::int64_t issue_attachment_id) override {
    return Call<soap::ByteArray>(Op::mc_issue_attachment_get, username, password, issue_attachment_id);
  }
  std::int64_t mc_project_add(const std::string& username, const std::string& password, const ProjectData* project) override {
    return Call<std::int64_t>(Op::mc_project_add, username, password, project);
  }
  bool mc_project_delete(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<bool>(Op::mc_project_delete, username, password, project_id);
  }
  bool mc_project_update(const std::string& username, const std::string& password, std::int64_t project_id, const ProjectData* project) override {
    return Call<bool>(Op::mc_project_update, username, password, project_id, project);
  }
  std::int64_t mc_project_get_id_from_name(const std::string& username, const std::string& password, const std::string& project_name) override {
    return Call<std::int64_t>(Op::mc_project_get_id_from_name, username, password, project_name);
  }
  IssueDataArray mc_project_get_issues(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t page_number, std::int64_t per_page) override {
    return Call<IssueDataArray>(Op::mc_project_get_issues, username, password, project_id, page_number, per_page);
  }
  IssueHeaderDataArray mc_project_get_issue_headers(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t page_number, std::int64_t per_page) override {
    return Call<IssueHeaderDataArray>(Op::mc_project_get_issue_headers, username, password, project_id, page_number, per_page);
  }
  AccountDataArray mc_project_get_users(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t access) override {
    return Call<AccountDataArray>(Op::mc_project_get_users, username, password, project_id, access);
  }
  ProjectDataArray mc_projects_get_user_accessible(const std::string& username, const std::string& password) override {
    return Call<ProjectDataArray>(Op::mc_projects_get_user_accessible, username, password);
  }
  TextArray mc_project_get_categories(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<TextArray>(Op::mc_project_get_categories, username, password, project_id);
  }
  std::int64_t mc_project_add_category(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& p_category_name) override {
    return Call<std::int64_t>(Op::mc_project_add_category, username, password, project_id, p_category_name);
  }
  std::int64_t mc_project_delete_category(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& p_category_name) override {
    return Call<std::int64_t>(Op::mc_project_delete_category, username, password, project_id, p_category_name);
  }
  std::int64_t mc_project_rename_category_by_name(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& p_category_name, const std::string& p_category_name_new, std::int64_t p_assigned_to) override {
    return Call<std::int64_t>(Op::mc_project_rename_category_by_name, username, password, project_id, p_category_name, p_category_name_new, p_assigned_to);
  }
  ProjectVersionDataArray mc_project_get_versions(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<ProjectVersionDataArray>(Op::mc_project_get_versions, username, password, project_id);
  }
  std::int64_t mc_project_version_add(const std::string& username, const std::string& password, const ProjectVersionData* version) override {
    return Call<std::int64_t>(Op::mc_project_version_add, username, password, version);
  }
  bool mc_project_version_update(const std::string& username, const std::string& password, std::int64_t version_id, const ProjectVersionData* version) override {
    return Call<bool>(Op::mc_project_version_update, username, password, version_id, version);
  }
  bool mc_project_version_delete(const std::string& username, const std::string& password, std::int64_t version_id) override {
    return Call<bool>(Op::mc_project_version_delete, username, password, version_id);
  }
  ProjectVersionDataArray mc_project_get_released_versions(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<ProjectVersionDataArray>(Op::mc_project_get_released_versions, username, password, project_id);
  }
  ProjectVersionDataArray mc_project_get_unreleased_versions(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<ProjectVersionDataArray>(Op::mc_project_get_unreleased_versions, username, password, project_id);
  }
  ProjectAttachmentDataArray mc_project_get_attachments(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<ProjectAttachmentDataArray>(Op::mc_project_get_attachments, username, password, project_id);
  }
  CustomFieldDefinitionDataArray mc_project_get_custom_fields(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<CustomFieldDefinitionDataArray>(Op::mc_project_get_custom_fields, username, password, project_id);
  }
  soap::ByteArray mc_project_attachment_get(const std::string& username, const std::string& password, std::int64_t project_attachment_id) override {
    return Call<soap::ByteArray>(Op::mc_project_attachment_get, username, password, project_attachment_id);
  }
  std::int64_t mc_project_attachment_add(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& name, const std::string& title, const std::string& description, const std::string& file_type, const soap::ByteArray& content) override {
    return Call<std::int64_t>(Op::mc_project_attachment_add, username, password, project_id, name, title, description, file_type, content);
  }
  bool mc_project_attachment_delete(const std::string& username, const std::string& password, std::int64_t project_attachment_id) override {
    return Call<bool>(Op::mc_project_attachment_delete, username, password, project_attachment_id);
  }
  TextArray mc_project_get_all_subprojects(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<TextArray>(Op::mc_project_get_all_subprojects, username, password, project_id);
  }
  FilterDataArray mc_filter_get(const std::string& username, const std::string& password, std::int64_t project_id) override {
    return Call<FilterDataArray>(Op::mc_filter_get, username, password, project_id);
  }
  IssueDataArray mc_filter_get_issues(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t filter_id, std::int64_t page_number, std::int64_t per_page) override {
    return Call<IssueDataArray>(Op::mc_filter_get_issues, username, password, project_id, filter_id, page_number, per_page);
  }
  IssueHeaderDataArray mc_filter_get_issue_headers(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t filter_id, std::int64_t page_number, std::int64_t per_page) override {
    return Call<IssueHeaderDataArray>(Op::mc_filter_get_issue_headers, username, password, project_id, filter_id, page_number, per_page);
  }
  std::string mc_config_get_string(const std::string& username, const std::string& password, const std::string& config_var) override {
    return Call<std::string>(Op::mc_config_get_string, username, password, config_var);
  }
  bool mc_issue_checkin(const std::string& username, const std::string& password, std::int64_t issue_id, const std::string& comment, bool fixed) override {
    return Call<bool>(Op::mc_issue_checkin, username, password, issue_id, comment, fixed);
  }
  std::string mc_user_pref_get_pref(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& pref_name) override {
    return Call<std::string>(Op::mc_user_pref_get_pref, username, password, project_id, pref_name);
  }
  ProfileDataSearchResult* mc_user_profiles_get_all(const std::string& username, const std::string& password, std::int64_t page_number, std::int64_t per_page) override {
    return Call<ProfileDataSearchResult*>(Op::mc_user_profiles_get_all, username, password, page_number, per_page);
  }
  TagDataSearchResult* mc_tag_get_all(const std::string& username, const std::string& password, std::int64_t page_number, std::int64_t per_page) override {
    return Call<TagDataSearchResult*>(Op::mc_tag_get_all, username, password, page_number, per_page);
  }
  std::int64_t mc_tag_add(const std::string& username, const std::string& password, const TagData* tag) override {
    return Call<std::int64_t>(Op::mc_tag_add, username, password, tag);
  }
  bool mc_tag_delete(const std::string& username, const std::string& password, std::int64_t tag_id) override {
    return Call<bool>(Op::mc_tag_delete, username, password, tag_id);
  }

 private:
  static soap::Arg MakeArg(const std::string& v) { return soap::Arg::Text(v); }
  static soap::Arg MakeArg(std::int64_t v) { return soap::Arg::Integer(v); }
  static soap::Arg MakeArg(bool v) { return soap::Arg::Boolean(v); }
  static soap::Arg MakeArg(const soap::ByteArray& v) { return soap::Arg::Bytes(v); }
  static soap::Arg MakeArg(const soap::RecordBase* v) { return soap::Arg::Record(v); }
  template <class T>
  static soap::Arg MakeArg(const soap::RecordArray<T>& v) {
    return soap::Arg::Records(v.storage());
  }

  template <class R>
  struct Take;

  template <class R, class... A>
  R Call(Op op, const A&... args) {
    const std::array<soap::Arg, sizeof...(A)> packed{MakeArg(args)...};
    soap::DecodedResult result = invoker_->Invoke(kOperations[op], packed);
    return Take<R>::From(result);
  }

  std::shared_ptr<soap::HttpInvoker> invoker_;
};

template <>
struct MantisConnectProxy::Take<std::string> {
  static std::string From(soap::DecodedResult& r) { return std::move(r.text); }
};
template <>
struct MantisConnectProxy::Take<std::int64_t> {
  static std::int64_t From(soap::DecodedResult& r) { return r.integer; }
};
template <>
struct MantisConnectProxy::Take<bool> {
  static bool From(soap::DecodedResult& r) { return r.boolean; }
};
template <>
struct MantisConnectProxy::Take<soap::ByteArray> {
  static soap::ByteArray From(soap::DecodedResult& r) { return std::move(r.bytes); }
};
template <>
struct MantisConnectProxy::Take<soap::TextArray> {
  static soap::TextArray From(soap::DecodedResult& r) { return std::move(r.texts); }
};
template <class T>
struct MantisConnectProxy::Take<soap::RecordArray<T>> {
  static soap::RecordArray<T> From(soap::DecodedResult& r) {
    return soap::RecordArray<T>(r.ReleaseRecords());
  }
};
template <class T>
struct MantisConnectProxy::Take<T*> {
  static T* From(soap::DecodedResult& r) { return static_cast<T*>(r.record.release()); }
};

}  // namespace NS_mantisconnect
