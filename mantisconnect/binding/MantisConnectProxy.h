// Generated from codegen/OperationTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// The client side of MantisConnectPortType: each operation hands its
// arguments and its row of the operation table to the invoker and converts
// the decoded result to the operation's C++ type.
#pragma once

#include <memory>

#include "mantisconnect/binding/MantisConnectPortType.h"

namespace soap {
class HttpInvoker;
}

namespace NS_mantisconnect {

class MantisConnectProxy final : public MantisConnectPortType {
 public:
  explicit MantisConnectProxy(std::shared_ptr<soap::HttpInvoker> invoker);

  void set_limits(const soap::TransportLimits& limits) override;
  soap::TransportLimits limits() const override;
  [[nodiscard]] Support Supports(std::string_view operation) override;

  std::string mc_version() override;
  [[nodiscard]] ObjectRefArray mc_enum_status(const std::string& username,
                                              const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_priorities(const std::string& username,
                                                  const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_severities(const std::string& username,
                                                  const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_reproducibilities(const std::string& username,
                                                         const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_projections(const std::string& username,
                                                   const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_etas(const std::string& username,
                                            const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_resolutions(const std::string& username,
                                                   const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_access_levels(const std::string& username,
                                                     const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_project_status(const std::string& username,
                                                      const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_project_view_states(const std::string& username,
                                                           const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_view_states(const std::string& username,
                                                   const std::string& password) override;
  [[nodiscard]] ObjectRefArray mc_enum_custom_field_types(const std::string& username,
                                                          const std::string& password) override;
  std::string mc_enum_get(const std::string& username, const std::string& password,
                          const std::string& enumeration) override;
  bool mc_issue_exists(const std::string& username, const std::string& password,
                       std::int64_t issue_id) override;
  [[nodiscard]] IssueData* mc_issue_get(const std::string& username, const std::string& password,
                                        std::int64_t issue_id) override;
  std::int64_t mc_issue_get_biggest_id(const std::string& username, const std::string& password,
                                       std::int64_t project_id) override;
  std::int64_t mc_issue_get_id_from_summary(const std::string& username,
                                            const std::string& password,
                                            const std::string& summary) override;
  std::int64_t mc_issue_add(const std::string& username, const std::string& password,
                            const IssueData* issue) override;
  bool mc_issue_update(const std::string& username, const std::string& password,
                       std::int64_t issueId, const IssueData* issue) override;
  bool mc_issue_set_tags(const std::string& username, const std::string& password,
                         std::int64_t issue_id, const TagDataArray& tags) override;
  bool mc_issue_delete(const std::string& username, const std::string& password,
                       std::int64_t issue_id) override;
  std::int64_t mc_issue_note_add(const std::string& username, const std::string& password,
                                 std::int64_t issue_id, const IssueNoteData* note) override;
  bool mc_issue_note_delete(const std::string& username, const std::string& password,
                            std::int64_t issue_note_id) override;
  bool mc_issue_note_update(const std::string& username, const std::string& password,
                            const IssueNoteData* note) override;
  std::int64_t mc_issue_relationship_add(const std::string& username, const std::string& password,
                                         std::int64_t issue_id,
                                         const RelationshipData* relationship) override;
  bool mc_issue_relationship_delete(const std::string& username, const std::string& password,
                                    std::int64_t issue_id, std::int64_t relationship_id) override;
  std::int64_t mc_issue_attachment_add(const std::string& username, const std::string& password,
                                       std::int64_t issue_id, const std::string& name,
                                       const std::string& file_type,
                                       const soap::ByteArray& content) override;
  bool mc_issue_attachment_delete(const std::string& username, const std::string& password,
                                  std::int64_t issue_attachment_id) override;
  soap::ByteArray mc_issue_attachment_get(const std::string& username, const std::string& password,
                                          std::int64_t issue_attachment_id) override;
  std::int64_t mc_project_add(const std::string& username, const std::string& password,
                              const ProjectData* project) override;
  bool mc_project_delete(const std::string& username, const std::string& password,
                         std::int64_t project_id) override;
  bool mc_project_update(const std::string& username, const std::string& password,
                         std::int64_t project_id, const ProjectData* project) override;
  std::int64_t mc_project_get_id_from_name(const std::string& username, const std::string& password,
                                           const std::string& project_name) override;
  [[nodiscard]] IssueDataArray mc_project_get_issues(const std::string& username,
                                                     const std::string& password,
                                                     std::int64_t project_id,
                                                     std::int64_t page_number,
                                                     std::int64_t per_page) override;
  [[nodiscard]] IssueHeaderDataArray mc_project_get_issue_headers(const std::string& username,
                                                                  const std::string& password,
                                                                  std::int64_t project_id,
                                                                  std::int64_t page_number,
                                                                  std::int64_t per_page) override;
  [[nodiscard]] AccountDataArray mc_project_get_users(const std::string& username,
                                                      const std::string& password,
                                                      std::int64_t project_id,
                                                      std::int64_t access) override;
  [[nodiscard]] ProjectDataArray mc_projects_get_user_accessible(const std::string& username,
                                                                 const std::string& password) override;
  soap::TextArray mc_project_get_categories(const std::string& username,
                                            const std::string& password,
                                            std::int64_t project_id) override;
  std::int64_t mc_project_add_category(const std::string& username, const std::string& password,
                                       std::int64_t project_id,
                                       const std::string& p_category_name) override;
  std::int64_t mc_project_delete_category(const std::string& username, const std::string& password,
                                          std::int64_t project_id,
                                          const std::string& p_category_name) override;
  std::int64_t mc_project_rename_category_by_name(const std::string& username,
                                                  const std::string& password,
                                                  std::int64_t project_id,
                                                  const std::string& p_category_name,
                                                  const std::string& p_category_name_new,
                                                  std::int64_t p_assigned_to) override;
  [[nodiscard]] ProjectVersionDataArray mc_project_get_versions(const std::string& username,
                                                                const std::string& password,
                                                                std::int64_t project_id) override;
  std::int64_t mc_project_version_add(const std::string& username, const std::string& password,
                                      const ProjectVersionData* version) override;
  bool mc_project_version_update(const std::string& username, const std::string& password,
                                 std::int64_t version_id,
                                 const ProjectVersionData* version) override;
  bool mc_project_version_delete(const std::string& username, const std::string& password,
                                 std::int64_t version_id) override;
  [[nodiscard]] ProjectVersionDataArray mc_project_get_released_versions(const std::string& username,
                                                                         const std::string& password,
                                                                         std::int64_t project_id) override;
  [[nodiscard]] ProjectVersionDataArray mc_project_get_unreleased_versions(const std::string& username,
                                                                           const std::string& password,
                                                                           std::int64_t project_id) override;
  [[nodiscard]] ProjectAttachmentDataArray mc_project_get_attachments(const std::string& username,
                                                                      const std::string& password,
                                                                      std::int64_t project_id) override;
  [[nodiscard]] CustomFieldDefinitionDataArray mc_project_get_custom_fields(const std::string& username,
                                                                            const std::string& password,
                                                                            std::int64_t project_id) override;
  soap::ByteArray mc_project_attachment_get(const std::string& username,
                                            const std::string& password,
                                            std::int64_t project_attachment_id) override;
  std::int64_t mc_project_attachment_add(const std::string& username, const std::string& password,
                                         std::int64_t project_id, const std::string& name,
                                         const std::string& title, const std::string& description,
                                         const std::string& file_type,
                                         const soap::ByteArray& content) override;
  bool mc_project_attachment_delete(const std::string& username, const std::string& password,
                                    std::int64_t project_attachment_id) override;
  soap::TextArray mc_project_get_all_subprojects(const std::string& username,
                                                 const std::string& password,
                                                 std::int64_t project_id) override;
  [[nodiscard]] FilterDataArray mc_filter_get(const std::string& username,
                                              const std::string& password,
                                              std::int64_t project_id) override;
  [[nodiscard]] IssueDataArray mc_filter_get_issues(const std::string& username,
                                                    const std::string& password,
                                                    std::int64_t project_id, std::int64_t filter_id,
                                                    std::int64_t page_number,
                                                    std::int64_t per_page) override;
  [[nodiscard]] IssueHeaderDataArray mc_filter_get_issue_headers(const std::string& username,
                                                                 const std::string& password,
                                                                 std::int64_t project_id,
                                                                 std::int64_t filter_id,
                                                                 std::int64_t page_number,
                                                                 std::int64_t per_page) override;
  std::string mc_config_get_string(const std::string& username, const std::string& password,
                                   const std::string& config_var) override;
  bool mc_issue_checkin(const std::string& username, const std::string& password,
                        std::int64_t issue_id, const std::string& comment, bool fixed) override;
  std::string mc_user_pref_get_pref(const std::string& username, const std::string& password,
                                    std::int64_t project_id, const std::string& pref_name) override;
  [[nodiscard]] ProfileDataSearchResult* mc_user_profiles_get_all(const std::string& username,
                                                                  const std::string& password,
                                                                  std::int64_t page_number,
                                                                  std::int64_t per_page) override;
  [[nodiscard]] TagDataSearchResult* mc_tag_get_all(const std::string& username,
                                                    const std::string& password,
                                                    std::int64_t page_number,
                                                    std::int64_t per_page) override;
  std::int64_t mc_tag_add(const std::string& username, const std::string& password,
                          const TagData* tag) override;
  bool mc_tag_delete(const std::string& username, const std::string& password,
                     std::int64_t tag_id) override;
  [[nodiscard]] UserData* mc_login(const std::string& username,
                                   const std::string& password) override;
  [[nodiscard]] IssueDataArray mc_issues_get(const std::string& username,
                                             const std::string& password,
                                             const soap::IntegerArray& issue_ids) override;
  [[nodiscard]] IssueHeaderDataArray mc_issues_get_header(const std::string& username,
                                                          const std::string& password,
                                                          const soap::IntegerArray& issue_ids) override;
  [[nodiscard]] HistoryDataArray mc_issue_get_history(const std::string& username,
                                                      const std::string& password,
                                                      std::int64_t issue_id) override;
  [[nodiscard]] IssueDataArray mc_project_get_issues_for_user(const std::string& username,
                                                              const std::string& password,
                                                              std::int64_t project_id,
                                                              const std::string& filter_type,
                                                              const AccountData* target_user,
                                                              std::int64_t page_number,
                                                              std::int64_t per_page) override;
  [[nodiscard]] IssueDataArray mc_filter_search_issues(const std::string& username,
                                                       const std::string& password,
                                                       const FilterSearchData* filter,
                                                       std::int64_t page_number,
                                                       std::int64_t per_page) override;
  [[nodiscard]] IssueHeaderDataArray mc_filter_search_issue_headers(const std::string& username,
                                                                    const std::string& password,
                                                                    const FilterSearchData* filter,
                                                                    std::int64_t page_number,
                                                                    std::int64_t per_page) override;
  soap::IntegerArray mc_filter_search_issue_ids(const std::string& username,
                                                const std::string& password,
                                                const FilterSearchData* filter,
                                                std::int64_t page_number,
                                                std::int64_t per_page) override;

 private:
  std::shared_ptr<soap::HttpInvoker> invoker_;
};

}  // namespace NS_mantisconnect
