// Generated from codegen/OperationTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/binding/UnimplementedPort.h"

#include "soap/Errors.h"

namespace NS_mantisconnect {

std::string UnimplementedPort::mc_version() {
  throw soap::NotImplementedError("mc_version");
}

ObjectRefArray UnimplementedPort::mc_enum_status(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_status");
}

ObjectRefArray UnimplementedPort::mc_enum_priorities(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_priorities");
}

ObjectRefArray UnimplementedPort::mc_enum_severities(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_severities");
}

ObjectRefArray UnimplementedPort::mc_enum_reproducibilities(const std::string&,
                                                            const std::string&) {
  throw soap::NotImplementedError("mc_enum_reproducibilities");
}

ObjectRefArray UnimplementedPort::mc_enum_projections(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_projections");
}

ObjectRefArray UnimplementedPort::mc_enum_etas(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_etas");
}

ObjectRefArray UnimplementedPort::mc_enum_resolutions(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_resolutions");
}

ObjectRefArray UnimplementedPort::mc_enum_access_levels(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_access_levels");
}

ObjectRefArray UnimplementedPort::mc_enum_project_status(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_project_status");
}

ObjectRefArray UnimplementedPort::mc_enum_project_view_states(const std::string&,
                                                              const std::string&) {
  throw soap::NotImplementedError("mc_enum_project_view_states");
}

ObjectRefArray UnimplementedPort::mc_enum_view_states(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_enum_view_states");
}

ObjectRefArray UnimplementedPort::mc_enum_custom_field_types(const std::string&,
                                                             const std::string&) {
  throw soap::NotImplementedError("mc_enum_custom_field_types");
}

std::string UnimplementedPort::mc_enum_get(const std::string&, const std::string&,
                                           const std::string&) {
  throw soap::NotImplementedError("mc_enum_get");
}

bool UnimplementedPort::mc_issue_exists(const std::string&, const std::string&, std::int64_t) {
  throw soap::NotImplementedError("mc_issue_exists");
}

IssueData* UnimplementedPort::mc_issue_get(const std::string&, const std::string&, std::int64_t) {
  throw soap::NotImplementedError("mc_issue_get");
}

std::int64_t UnimplementedPort::mc_issue_get_biggest_id(const std::string&, const std::string&,
                                                        std::int64_t) {
  throw soap::NotImplementedError("mc_issue_get_biggest_id");
}

std::int64_t UnimplementedPort::mc_issue_get_id_from_summary(const std::string&, const std::string&,
                                                             const std::string&) {
  throw soap::NotImplementedError("mc_issue_get_id_from_summary");
}

std::int64_t UnimplementedPort::mc_issue_add(const std::string&, const std::string&,
                                             const IssueData*) {
  throw soap::NotImplementedError("mc_issue_add");
}

bool UnimplementedPort::mc_issue_update(const std::string&, const std::string&, std::int64_t,
                                        const IssueData*) {
  throw soap::NotImplementedError("mc_issue_update");
}

bool UnimplementedPort::mc_issue_set_tags(const std::string&, const std::string&, std::int64_t,
                                          const TagDataArray&) {
  throw soap::NotImplementedError("mc_issue_set_tags");
}

bool UnimplementedPort::mc_issue_delete(const std::string&, const std::string&, std::int64_t) {
  throw soap::NotImplementedError("mc_issue_delete");
}

std::int64_t UnimplementedPort::mc_issue_note_add(const std::string&, const std::string&,
                                                  std::int64_t, const IssueNoteData*) {
  throw soap::NotImplementedError("mc_issue_note_add");
}

bool UnimplementedPort::mc_issue_note_delete(const std::string&, const std::string&, std::int64_t) {
  throw soap::NotImplementedError("mc_issue_note_delete");
}

bool UnimplementedPort::mc_issue_note_update(const std::string&, const std::string&,
                                             const IssueNoteData*) {
  throw soap::NotImplementedError("mc_issue_note_update");
}

std::int64_t UnimplementedPort::mc_issue_relationship_add(const std::string&, const std::string&,
                                                          std::int64_t, const RelationshipData*) {
  throw soap::NotImplementedError("mc_issue_relationship_add");
}

bool UnimplementedPort::mc_issue_relationship_delete(const std::string&, const std::string&,
                                                     std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_issue_relationship_delete");
}

std::int64_t UnimplementedPort::mc_issue_attachment_add(const std::string&, const std::string&,
                                                        std::int64_t, const std::string&,
                                                        const std::string&,
                                                        const soap::ByteArray&) {
  throw soap::NotImplementedError("mc_issue_attachment_add");
}

bool UnimplementedPort::mc_issue_attachment_delete(const std::string&, const std::string&,
                                                   std::int64_t) {
  throw soap::NotImplementedError("mc_issue_attachment_delete");
}

soap::ByteArray UnimplementedPort::mc_issue_attachment_get(const std::string&, const std::string&,
                                                           std::int64_t) {
  throw soap::NotImplementedError("mc_issue_attachment_get");
}

std::int64_t UnimplementedPort::mc_project_add(const std::string&, const std::string&,
                                               const ProjectData*) {
  throw soap::NotImplementedError("mc_project_add");
}

bool UnimplementedPort::mc_project_delete(const std::string&, const std::string&, std::int64_t) {
  throw soap::NotImplementedError("mc_project_delete");
}

bool UnimplementedPort::mc_project_update(const std::string&, const std::string&, std::int64_t,
                                          const ProjectData*) {
  throw soap::NotImplementedError("mc_project_update");
}

std::int64_t UnimplementedPort::mc_project_get_id_from_name(const std::string&, const std::string&,
                                                            const std::string&) {
  throw soap::NotImplementedError("mc_project_get_id_from_name");
}

IssueDataArray UnimplementedPort::mc_project_get_issues(const std::string&, const std::string&,
                                                        std::int64_t, std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_issues");
}

IssueHeaderDataArray UnimplementedPort::mc_project_get_issue_headers(const std::string&,
                                                                     const std::string&,
                                                                     std::int64_t, std::int64_t,
                                                                     std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_issue_headers");
}

AccountDataArray UnimplementedPort::mc_project_get_users(const std::string&, const std::string&,
                                                         std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_users");
}

ProjectDataArray UnimplementedPort::mc_projects_get_user_accessible(const std::string&,
                                                                    const std::string&) {
  throw soap::NotImplementedError("mc_projects_get_user_accessible");
}

soap::TextArray UnimplementedPort::mc_project_get_categories(const std::string&, const std::string&,
                                                             std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_categories");
}

std::int64_t UnimplementedPort::mc_project_add_category(const std::string&, const std::string&,
                                                        std::int64_t, const std::string&) {
  throw soap::NotImplementedError("mc_project_add_category");
}

std::int64_t UnimplementedPort::mc_project_delete_category(const std::string&, const std::string&,
                                                           std::int64_t, const std::string&) {
  throw soap::NotImplementedError("mc_project_delete_category");
}

std::int64_t UnimplementedPort::mc_project_rename_category_by_name(const std::string&,
                                                                   const std::string&, std::int64_t,
                                                                   const std::string&,
                                                                   const std::string&,
                                                                   std::int64_t) {
  throw soap::NotImplementedError("mc_project_rename_category_by_name");
}

ProjectVersionDataArray UnimplementedPort::mc_project_get_versions(const std::string&,
                                                                   const std::string&,
                                                                   std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_versions");
}

std::int64_t UnimplementedPort::mc_project_version_add(const std::string&, const std::string&,
                                                       const ProjectVersionData*) {
  throw soap::NotImplementedError("mc_project_version_add");
}

bool UnimplementedPort::mc_project_version_update(const std::string&, const std::string&,
                                                  std::int64_t, const ProjectVersionData*) {
  throw soap::NotImplementedError("mc_project_version_update");
}

bool UnimplementedPort::mc_project_version_delete(const std::string&, const std::string&,
                                                  std::int64_t) {
  throw soap::NotImplementedError("mc_project_version_delete");
}

ProjectVersionDataArray UnimplementedPort::mc_project_get_released_versions(const std::string&,
                                                                            const std::string&,
                                                                            std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_released_versions");
}

ProjectVersionDataArray UnimplementedPort::mc_project_get_unreleased_versions(const std::string&,
                                                                              const std::string&,
                                                                              std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_unreleased_versions");
}

ProjectAttachmentDataArray UnimplementedPort::mc_project_get_attachments(const std::string&,
                                                                         const std::string&,
                                                                         std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_attachments");
}

CustomFieldDefinitionDataArray UnimplementedPort::mc_project_get_custom_fields(const std::string&,
                                                                               const std::string&,
                                                                               std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_custom_fields");
}

soap::ByteArray UnimplementedPort::mc_project_attachment_get(const std::string&, const std::string&,
                                                             std::int64_t) {
  throw soap::NotImplementedError("mc_project_attachment_get");
}

std::int64_t UnimplementedPort::mc_project_attachment_add(const std::string&, const std::string&,
                                                          std::int64_t, const std::string&,
                                                          const std::string&, const std::string&,
                                                          const std::string&,
                                                          const soap::ByteArray&) {
  throw soap::NotImplementedError("mc_project_attachment_add");
}

bool UnimplementedPort::mc_project_attachment_delete(const std::string&, const std::string&,
                                                     std::int64_t) {
  throw soap::NotImplementedError("mc_project_attachment_delete");
}

soap::TextArray UnimplementedPort::mc_project_get_all_subprojects(const std::string&,
                                                                  const std::string&,
                                                                  std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_all_subprojects");
}

FilterDataArray UnimplementedPort::mc_filter_get(const std::string&, const std::string&,
                                                 std::int64_t) {
  throw soap::NotImplementedError("mc_filter_get");
}

IssueDataArray UnimplementedPort::mc_filter_get_issues(const std::string&, const std::string&,
                                                       std::int64_t, std::int64_t, std::int64_t,
                                                       std::int64_t) {
  throw soap::NotImplementedError("mc_filter_get_issues");
}

IssueHeaderDataArray UnimplementedPort::mc_filter_get_issue_headers(const std::string&,
                                                                    const std::string&,
                                                                    std::int64_t, std::int64_t,
                                                                    std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_filter_get_issue_headers");
}

std::string UnimplementedPort::mc_config_get_string(const std::string&, const std::string&,
                                                    const std::string&) {
  throw soap::NotImplementedError("mc_config_get_string");
}

bool UnimplementedPort::mc_issue_checkin(const std::string&, const std::string&, std::int64_t,
                                         const std::string&, bool) {
  throw soap::NotImplementedError("mc_issue_checkin");
}

std::string UnimplementedPort::mc_user_pref_get_pref(const std::string&, const std::string&,
                                                     std::int64_t, const std::string&) {
  throw soap::NotImplementedError("mc_user_pref_get_pref");
}

ProfileDataSearchResult* UnimplementedPort::mc_user_profiles_get_all(const std::string&,
                                                                     const std::string&,
                                                                     std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_user_profiles_get_all");
}

TagDataSearchResult* UnimplementedPort::mc_tag_get_all(const std::string&, const std::string&,
                                                       std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_tag_get_all");
}

std::int64_t UnimplementedPort::mc_tag_add(const std::string&, const std::string&, const TagData*) {
  throw soap::NotImplementedError("mc_tag_add");
}

bool UnimplementedPort::mc_tag_delete(const std::string&, const std::string&, std::int64_t) {
  throw soap::NotImplementedError("mc_tag_delete");
}

UserData* UnimplementedPort::mc_login(const std::string&, const std::string&) {
  throw soap::NotImplementedError("mc_login");
}

IssueDataArray UnimplementedPort::mc_issues_get(const std::string&, const std::string&,
                                                const soap::IntegerArray&) {
  throw soap::NotImplementedError("mc_issues_get");
}

IssueHeaderDataArray UnimplementedPort::mc_issues_get_header(const std::string&, const std::string&,
                                                             const soap::IntegerArray&) {
  throw soap::NotImplementedError("mc_issues_get_header");
}

HistoryDataArray UnimplementedPort::mc_issue_get_history(const std::string&, const std::string&,
                                                         std::int64_t) {
  throw soap::NotImplementedError("mc_issue_get_history");
}

IssueDataArray UnimplementedPort::mc_project_get_issues_for_user(const std::string&,
                                                                 const std::string&, std::int64_t,
                                                                 const std::string&,
                                                                 const AccountData*, std::int64_t,
                                                                 std::int64_t) {
  throw soap::NotImplementedError("mc_project_get_issues_for_user");
}

IssueDataArray UnimplementedPort::mc_filter_search_issues(const std::string&, const std::string&,
                                                          const FilterSearchData*, std::int64_t,
                                                          std::int64_t) {
  throw soap::NotImplementedError("mc_filter_search_issues");
}

IssueHeaderDataArray UnimplementedPort::mc_filter_search_issue_headers(const std::string&,
                                                                       const std::string&,
                                                                       const FilterSearchData*,
                                                                       std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_filter_search_issue_headers");
}

soap::IntegerArray UnimplementedPort::mc_filter_search_issue_ids(const std::string&,
                                                                 const std::string&,
                                                                 const FilterSearchData*,
                                                                 std::int64_t, std::int64_t) {
  throw soap::NotImplementedError("mc_filter_search_issue_ids");
}

}  // namespace NS_mantisconnect
