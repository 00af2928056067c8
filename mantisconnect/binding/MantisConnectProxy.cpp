// Generated from codegen/OperationTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/binding/MantisConnectProxy.h"

#include "mantisconnect/binding/ProxyCall.h"

namespace NS_mantisconnect {

MantisConnectProxy::MantisConnectProxy(std::shared_ptr<soap::HttpInvoker> invoker)
    : invoker_(std::move(invoker)) {}

void MantisConnectProxy::set_limits(const soap::TransportLimits& limits) {
  invoker_->set_limits(limits);
}

soap::TransportLimits MantisConnectProxy::limits() const { return invoker_->limits(); }

std::string MantisConnectProxy::mc_version() {
  return detail::Call<std::string>(*invoker_, Op::mc_version);
}

ObjectRefArray MantisConnectProxy::mc_enum_status(const std::string& username,
                                                  const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_status, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_priorities(const std::string& username,
                                                      const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_priorities, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_severities(const std::string& username,
                                                      const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_severities, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_reproducibilities(const std::string& username,
                                                             const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_reproducibilities, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_projections(const std::string& username,
                                                       const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_projections, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_etas(const std::string& username,
                                                const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_etas, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_resolutions(const std::string& username,
                                                       const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_resolutions, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_access_levels(const std::string& username,
                                                         const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_access_levels, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_project_status(const std::string& username,
                                                          const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_project_status, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_project_view_states(const std::string& username,
                                                               const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_project_view_states, username,
                                      password);
}

ObjectRefArray MantisConnectProxy::mc_enum_view_states(const std::string& username,
                                                       const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_view_states, username, password);
}

ObjectRefArray MantisConnectProxy::mc_enum_custom_field_types(const std::string& username,
                                                              const std::string& password) {
  return detail::Call<ObjectRefArray>(*invoker_, Op::mc_enum_custom_field_types, username,
                                      password);
}

std::string MantisConnectProxy::mc_enum_get(const std::string& username,
                                            const std::string& password,
                                            const std::string& enumeration) {
  return detail::Call<std::string>(*invoker_, Op::mc_enum_get, username, password, enumeration);
}

bool MantisConnectProxy::mc_issue_exists(const std::string& username, const std::string& password,
                                         std::int64_t issue_id) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_exists, username, password, issue_id);
}

IssueData* MantisConnectProxy::mc_issue_get(const std::string& username,
                                            const std::string& password, std::int64_t issue_id) {
  return detail::Call<IssueData*>(*invoker_, Op::mc_issue_get, username, password, issue_id);
}

std::int64_t MantisConnectProxy::mc_issue_get_biggest_id(const std::string& username,
                                                         const std::string& password,
                                                         std::int64_t project_id) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_issue_get_biggest_id, username, password,
                                    project_id);
}

std::int64_t MantisConnectProxy::mc_issue_get_id_from_summary(const std::string& username,
                                                              const std::string& password,
                                                              const std::string& summary) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_issue_get_id_from_summary, username, password,
                                    summary);
}

std::int64_t MantisConnectProxy::mc_issue_add(const std::string& username,
                                              const std::string& password, const IssueData* issue) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_issue_add, username, password, issue);
}

bool MantisConnectProxy::mc_issue_update(const std::string& username, const std::string& password,
                                         std::int64_t issueId, const IssueData* issue) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_update, username, password, issueId, issue);
}

bool MantisConnectProxy::mc_issue_set_tags(const std::string& username, const std::string& password,
                                           std::int64_t issue_id, const TagDataArray& tags) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_set_tags, username, password, issue_id, tags);
}

bool MantisConnectProxy::mc_issue_delete(const std::string& username, const std::string& password,
                                         std::int64_t issue_id) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_delete, username, password, issue_id);
}

std::int64_t MantisConnectProxy::mc_issue_note_add(const std::string& username,
                                                   const std::string& password,
                                                   std::int64_t issue_id,
                                                   const IssueNoteData* note) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_issue_note_add, username, password, issue_id,
                                    note);
}

bool MantisConnectProxy::mc_issue_note_delete(const std::string& username,
                                              const std::string& password,
                                              std::int64_t issue_note_id) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_note_delete, username, password, issue_note_id);
}

bool MantisConnectProxy::mc_issue_note_update(const std::string& username,
                                              const std::string& password,
                                              const IssueNoteData* note) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_note_update, username, password, note);
}

std::int64_t MantisConnectProxy::mc_issue_relationship_add(const std::string& username,
                                                           const std::string& password,
                                                           std::int64_t issue_id,
                                                           const RelationshipData* relationship) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_issue_relationship_add, username, password,
                                    issue_id, relationship);
}

bool MantisConnectProxy::mc_issue_relationship_delete(const std::string& username,
                                                      const std::string& password,
                                                      std::int64_t issue_id,
                                                      std::int64_t relationship_id) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_relationship_delete, username, password,
                            issue_id, relationship_id);
}

std::int64_t MantisConnectProxy::mc_issue_attachment_add(const std::string& username,
                                                         const std::string& password,
                                                         std::int64_t issue_id,
                                                         const std::string& name,
                                                         const std::string& file_type,
                                                         const soap::ByteArray& content) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_issue_attachment_add, username, password,
                                    issue_id, name, file_type, content);
}

bool MantisConnectProxy::mc_issue_attachment_delete(const std::string& username,
                                                    const std::string& password,
                                                    std::int64_t issue_attachment_id) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_attachment_delete, username, password,
                            issue_attachment_id);
}

soap::ByteArray MantisConnectProxy::mc_issue_attachment_get(const std::string& username,
                                                            const std::string& password,
                                                            std::int64_t issue_attachment_id) {
  return detail::Call<soap::ByteArray>(*invoker_, Op::mc_issue_attachment_get, username, password,
                                       issue_attachment_id);
}

std::int64_t MantisConnectProxy::mc_project_add(const std::string& username,
                                                const std::string& password,
                                                const ProjectData* project) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_project_add, username, password, project);
}

bool MantisConnectProxy::mc_project_delete(const std::string& username, const std::string& password,
                                           std::int64_t project_id) {
  return detail::Call<bool>(*invoker_, Op::mc_project_delete, username, password, project_id);
}

bool MantisConnectProxy::mc_project_update(const std::string& username, const std::string& password,
                                           std::int64_t project_id, const ProjectData* project) {
  return detail::Call<bool>(*invoker_, Op::mc_project_update, username, password, project_id,
                            project);
}

std::int64_t MantisConnectProxy::mc_project_get_id_from_name(const std::string& username,
                                                             const std::string& password,
                                                             const std::string& project_name) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_project_get_id_from_name, username, password,
                                    project_name);
}

IssueDataArray MantisConnectProxy::mc_project_get_issues(const std::string& username,
                                                         const std::string& password,
                                                         std::int64_t project_id,
                                                         std::int64_t page_number,
                                                         std::int64_t per_page) {
  return detail::Call<IssueDataArray>(*invoker_, Op::mc_project_get_issues, username, password,
                                      project_id, page_number, per_page);
}

IssueHeaderDataArray MantisConnectProxy::mc_project_get_issue_headers(const std::string& username,
                                                                      const std::string& password,
                                                                      std::int64_t project_id,
                                                                      std::int64_t page_number,
                                                                      std::int64_t per_page) {
  return detail::Call<IssueHeaderDataArray>(*invoker_, Op::mc_project_get_issue_headers, username,
                                            password, project_id, page_number, per_page);
}

AccountDataArray MantisConnectProxy::mc_project_get_users(const std::string& username,
                                                          const std::string& password,
                                                          std::int64_t project_id,
                                                          std::int64_t access) {
  return detail::Call<AccountDataArray>(*invoker_, Op::mc_project_get_users, username, password,
                                        project_id, access);
}

ProjectDataArray MantisConnectProxy::mc_projects_get_user_accessible(const std::string& username,
                                                                     const std::string& password) {
  return detail::Call<ProjectDataArray>(*invoker_, Op::mc_projects_get_user_accessible, username,
                                        password);
}

soap::TextArray MantisConnectProxy::mc_project_get_categories(const std::string& username,
                                                              const std::string& password,
                                                              std::int64_t project_id) {
  return detail::Call<soap::TextArray>(*invoker_, Op::mc_project_get_categories, username, password,
                                       project_id);
}

std::int64_t MantisConnectProxy::mc_project_add_category(const std::string& username,
                                                         const std::string& password,
                                                         std::int64_t project_id,
                                                         const std::string& p_category_name) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_project_add_category, username, password,
                                    project_id, p_category_name);
}

std::int64_t MantisConnectProxy::mc_project_delete_category(const std::string& username,
                                                            const std::string& password,
                                                            std::int64_t project_id,
                                                            const std::string& p_category_name) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_project_delete_category, username, password,
                                    project_id, p_category_name);
}

std::int64_t MantisConnectProxy::mc_project_rename_category_by_name(const std::string& username,
                                                                    const std::string& password,
                                                                    std::int64_t project_id,
                                                                    const std::string& p_category_name,
                                                                    const std::string& p_category_name_new,
                                                                    std::int64_t p_assigned_to) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_project_rename_category_by_name, username,
                                    password, project_id, p_category_name, p_category_name_new,
                                    p_assigned_to);
}

ProjectVersionDataArray MantisConnectProxy::mc_project_get_versions(const std::string& username,
                                                                    const std::string& password,
                                                                    std::int64_t project_id) {
  return detail::Call<ProjectVersionDataArray>(*invoker_, Op::mc_project_get_versions, username,
                                               password, project_id);
}

std::int64_t MantisConnectProxy::mc_project_version_add(const std::string& username,
                                                        const std::string& password,
                                                        const ProjectVersionData* version) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_project_version_add, username, password,
                                    version);
}

bool MantisConnectProxy::mc_project_version_update(const std::string& username,
                                                   const std::string& password,
                                                   std::int64_t version_id,
                                                   const ProjectVersionData* version) {
  return detail::Call<bool>(*invoker_, Op::mc_project_version_update, username, password,
                            version_id, version);
}

bool MantisConnectProxy::mc_project_version_delete(const std::string& username,
                                                   const std::string& password,
                                                   std::int64_t version_id) {
  return detail::Call<bool>(*invoker_, Op::mc_project_version_delete, username, password,
                            version_id);
}

ProjectVersionDataArray MantisConnectProxy::mc_project_get_released_versions(const std::string& username,
                                                                             const std::string& password,
                                                                             std::int64_t project_id) {
  return detail::Call<ProjectVersionDataArray>(*invoker_, Op::mc_project_get_released_versions,
                                               username, password, project_id);
}

ProjectVersionDataArray MantisConnectProxy::mc_project_get_unreleased_versions(const std::string& username,
                                                                               const std::string& password,
                                                                               std::int64_t project_id) {
  return detail::Call<ProjectVersionDataArray>(*invoker_, Op::mc_project_get_unreleased_versions,
                                               username, password, project_id);
}

ProjectAttachmentDataArray MantisConnectProxy::mc_project_get_attachments(const std::string& username,
                                                                          const std::string& password,
                                                                          std::int64_t project_id) {
  return detail::Call<ProjectAttachmentDataArray>(*invoker_, Op::mc_project_get_attachments,
                                                  username, password, project_id);
}

CustomFieldDefinitionDataArray MantisConnectProxy::mc_project_get_custom_fields(const std::string& username,
                                                                                const std::string& password,
                                                                                std::int64_t project_id) {
  return detail::Call<CustomFieldDefinitionDataArray>(*invoker_, Op::mc_project_get_custom_fields,
                                                      username, password, project_id);
}

soap::ByteArray MantisConnectProxy::mc_project_attachment_get(const std::string& username,
                                                              const std::string& password,
                                                              std::int64_t project_attachment_id) {
  return detail::Call<soap::ByteArray>(*invoker_, Op::mc_project_attachment_get, username, password,
                                       project_attachment_id);
}

std::int64_t MantisConnectProxy::mc_project_attachment_add(const std::string& username,
                                                           const std::string& password,
                                                           std::int64_t project_id,
                                                           const std::string& name,
                                                           const std::string& title,
                                                           const std::string& description,
                                                           const std::string& file_type,
                                                           const soap::ByteArray& content) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_project_attachment_add, username, password,
                                    project_id, name, title, description, file_type, content);
}

bool MantisConnectProxy::mc_project_attachment_delete(const std::string& username,
                                                      const std::string& password,
                                                      std::int64_t project_attachment_id) {
  return detail::Call<bool>(*invoker_, Op::mc_project_attachment_delete, username, password,
                            project_attachment_id);
}

soap::TextArray MantisConnectProxy::mc_project_get_all_subprojects(const std::string& username,
                                                                   const std::string& password,
                                                                   std::int64_t project_id) {
  return detail::Call<soap::TextArray>(*invoker_, Op::mc_project_get_all_subprojects, username,
                                       password, project_id);
}

FilterDataArray MantisConnectProxy::mc_filter_get(const std::string& username,
                                                  const std::string& password,
                                                  std::int64_t project_id) {
  return detail::Call<FilterDataArray>(*invoker_, Op::mc_filter_get, username, password,
                                       project_id);
}

IssueDataArray MantisConnectProxy::mc_filter_get_issues(const std::string& username,
                                                        const std::string& password,
                                                        std::int64_t project_id,
                                                        std::int64_t filter_id,
                                                        std::int64_t page_number,
                                                        std::int64_t per_page) {
  return detail::Call<IssueDataArray>(*invoker_, Op::mc_filter_get_issues, username, password,
                                      project_id, filter_id, page_number, per_page);
}

IssueHeaderDataArray MantisConnectProxy::mc_filter_get_issue_headers(const std::string& username,
                                                                     const std::string& password,
                                                                     std::int64_t project_id,
                                                                     std::int64_t filter_id,
                                                                     std::int64_t page_number,
                                                                     std::int64_t per_page) {
  return detail::Call<IssueHeaderDataArray>(*invoker_, Op::mc_filter_get_issue_headers, username,
                                            password, project_id, filter_id, page_number, per_page);
}

std::string MantisConnectProxy::mc_config_get_string(const std::string& username,
                                                     const std::string& password,
                                                     const std::string& config_var) {
  return detail::Call<std::string>(*invoker_, Op::mc_config_get_string, username, password,
                                   config_var);
}

bool MantisConnectProxy::mc_issue_checkin(const std::string& username, const std::string& password,
                                          std::int64_t issue_id, const std::string& comment,
                                          bool fixed) {
  return detail::Call<bool>(*invoker_, Op::mc_issue_checkin, username, password, issue_id, comment,
                            fixed);
}

std::string MantisConnectProxy::mc_user_pref_get_pref(const std::string& username,
                                                      const std::string& password,
                                                      std::int64_t project_id,
                                                      const std::string& pref_name) {
  return detail::Call<std::string>(*invoker_, Op::mc_user_pref_get_pref, username, password,
                                   project_id, pref_name);
}

ProfileDataSearchResult* MantisConnectProxy::mc_user_profiles_get_all(const std::string& username,
                                                                      const std::string& password,
                                                                      std::int64_t page_number,
                                                                      std::int64_t per_page) {
  return detail::Call<ProfileDataSearchResult*>(*invoker_, Op::mc_user_profiles_get_all, username,
                                                password, page_number, per_page);
}

TagDataSearchResult* MantisConnectProxy::mc_tag_get_all(const std::string& username,
                                                        const std::string& password,
                                                        std::int64_t page_number,
                                                        std::int64_t per_page) {
  return detail::Call<TagDataSearchResult*>(*invoker_, Op::mc_tag_get_all, username, password,
                                            page_number, per_page);
}

std::int64_t MantisConnectProxy::mc_tag_add(const std::string& username,
                                            const std::string& password, const TagData* tag) {
  return detail::Call<std::int64_t>(*invoker_, Op::mc_tag_add, username, password, tag);
}

bool MantisConnectProxy::mc_tag_delete(const std::string& username, const std::string& password,
                                       std::int64_t tag_id) {
  return detail::Call<bool>(*invoker_, Op::mc_tag_delete, username, password, tag_id);
}

UserData* MantisConnectProxy::mc_login(const std::string& username, const std::string& password) {
  return detail::Call<UserData*>(*invoker_, Op::mc_login, username, password);
}

IssueDataArray MantisConnectProxy::mc_issues_get(const std::string& username,
                                                 const std::string& password,
                                                 const soap::IntegerArray& issue_ids) {
  return detail::Call<IssueDataArray>(*invoker_, Op::mc_issues_get, username, password, issue_ids);
}

IssueHeaderDataArray MantisConnectProxy::mc_issues_get_header(const std::string& username,
                                                              const std::string& password,
                                                              const soap::IntegerArray& issue_ids) {
  return detail::Call<IssueHeaderDataArray>(*invoker_, Op::mc_issues_get_header, username, password,
                                            issue_ids);
}

HistoryDataArray MantisConnectProxy::mc_issue_get_history(const std::string& username,
                                                          const std::string& password,
                                                          std::int64_t issue_id) {
  return detail::Call<HistoryDataArray>(*invoker_, Op::mc_issue_get_history, username, password,
                                        issue_id);
}

IssueDataArray MantisConnectProxy::mc_project_get_issues_for_user(const std::string& username,
                                                                  const std::string& password,
                                                                  std::int64_t project_id,
                                                                  const std::string& filter_type,
                                                                  const AccountData* target_user,
                                                                  std::int64_t page_number,
                                                                  std::int64_t per_page) {
  return detail::Call<IssueDataArray>(*invoker_, Op::mc_project_get_issues_for_user, username,
                                      password, project_id, filter_type, target_user, page_number,
                                      per_page);
}

IssueDataArray MantisConnectProxy::mc_filter_search_issues(const std::string& username,
                                                           const std::string& password,
                                                           const FilterSearchData* filter,
                                                           std::int64_t page_number,
                                                           std::int64_t per_page) {
  return detail::Call<IssueDataArray>(*invoker_, Op::mc_filter_search_issues, username, password,
                                      filter, page_number, per_page);
}

IssueHeaderDataArray MantisConnectProxy::mc_filter_search_issue_headers(const std::string& username,
                                                                        const std::string& password,
                                                                        const FilterSearchData* filter,
                                                                        std::int64_t page_number,
                                                                        std::int64_t per_page) {
  return detail::Call<IssueHeaderDataArray>(*invoker_, Op::mc_filter_search_issue_headers, username,
                                            password, filter, page_number, per_page);
}

soap::IntegerArray MantisConnectProxy::mc_filter_search_issue_ids(const std::string& username,
                                                                  const std::string& password,
                                                                  const FilterSearchData* filter,
                                                                  std::int64_t page_number,
                                                                  std::int64_t per_page) {
  return detail::Call<soap::IntegerArray>(*invoker_, Op::mc_filter_search_issue_ids, username,
                                          password, filter, page_number, per_page);
}

}  // namespace NS_mantisconnect
