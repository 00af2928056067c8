// Generated from codegen/OperationTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// The service interface: its synchronous operations, in the order of the
// service's interface. Every failure is thrown as one of the exceptions of
// soap/Errors.h.
//
// Ownership: the caller owns every record an operation returns, with all
// records nested in it and every element of a returned record array;
// Adopt() of soap/model/Ownership.h hands them to owners that destroy them.
// A record passed as a parameter is only read.
//
// The operations of the newer interface come last and are not pure: a class
// written against the original interface compiles and behaves as before,
// and on it they throw soap::NotImplementedError. Supports() says whether
// the server at a port's endpoint has one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mantisconnect/binding/Records.h"
#include "mantisconnect/binding/ServiceConstants.h"
#include "mantisconnect/binding/Support.h"
#include "soap/model/Invokable.h"

namespace NS_mantisconnect {

class MantisConnectPortType : public soap::Invokable {
 public:
  // --- Lookup ---
  // 1. The version text of the service.
  virtual std::string mc_version() = 0;
  // 2. The issue statuses.
  [[nodiscard]] virtual ObjectRefArray mc_enum_status(const std::string& username,
                                                      const std::string& password) = 0;
  // 3. The issue priorities.
  [[nodiscard]] virtual ObjectRefArray mc_enum_priorities(const std::string& username,
                                                          const std::string& password) = 0;
  // 4. The issue severities.
  [[nodiscard]] virtual ObjectRefArray mc_enum_severities(const std::string& username,
                                                          const std::string& password) = 0;
  // 5. The values of an issue's reproducibility.
  [[nodiscard]] virtual ObjectRefArray mc_enum_reproducibilities(const std::string& username,
                                                                 const std::string& password) = 0;
  // 6. The values of an issue's projection.
  [[nodiscard]] virtual ObjectRefArray mc_enum_projections(const std::string& username,
                                                           const std::string& password) = 0;
  // 7. The values of an issue's estimated time to fix (eta).
  [[nodiscard]] virtual ObjectRefArray mc_enum_etas(const std::string& username,
                                                    const std::string& password) = 0;
  // 8. The issue resolutions.
  [[nodiscard]] virtual ObjectRefArray mc_enum_resolutions(const std::string& username,
                                                           const std::string& password) = 0;
  // 9. The access levels of accounts.
  [[nodiscard]] virtual ObjectRefArray mc_enum_access_levels(const std::string& username,
                                                             const std::string& password) = 0;
  // 10. The project statuses.
  [[nodiscard]] virtual ObjectRefArray mc_enum_project_status(const std::string& username,
                                                              const std::string& password) = 0;
  // 11. The view states of projects.
  [[nodiscard]] virtual ObjectRefArray mc_enum_project_view_states(const std::string& username,
                                                                   const std::string& password) = 0;
  // 12. The view states of issues and notes.
  [[nodiscard]] virtual ObjectRefArray mc_enum_view_states(const std::string& username,
                                                           const std::string& password) = 0;
  // 13. The types of custom fields.
  [[nodiscard]] virtual ObjectRefArray mc_enum_custom_field_types(const std::string& username,
                                                                  const std::string& password) = 0;
  // 14. One enumeration, named by text, as the service's text form.
  virtual std::string mc_enum_get(const std::string& username, const std::string& password,
                                  const std::string& enumeration) = 0;
  // --- Issue ---
  // 15. Whether an issue exists.
  virtual bool mc_issue_exists(const std::string& username, const std::string& password,
                               std::int64_t issue_id) = 0;
  // 16. One issue with its notes, attachments, relationships and the rest; null when the response
  // carries none.
  [[nodiscard]] virtual IssueData* mc_issue_get(const std::string& username,
                                                const std::string& password,
                                                std::int64_t issue_id) = 0;
  // 17. The highest issue id in a project.
  virtual std::int64_t mc_issue_get_biggest_id(const std::string& username,
                                               const std::string& password,
                                               std::int64_t project_id) = 0;
  // 18. The id of the issue with this summary.
  virtual std::int64_t mc_issue_get_id_from_summary(const std::string& username,
                                                    const std::string& password,
                                                    const std::string& summary) = 0;
  // 19. Adds an issue; returns its id.
  virtual std::int64_t mc_issue_add(const std::string& username, const std::string& password,
                                    const IssueData* issue) = 0;
  // 20. Changes an issue; the request carries the members the record holds as present.
  virtual bool mc_issue_update(const std::string& username, const std::string& password,
                               std::int64_t issueId, const IssueData* issue) = 0;
  // 21. Sets the tags of an issue.
  virtual bool mc_issue_set_tags(const std::string& username, const std::string& password,
                                 std::int64_t issue_id, const TagDataArray& tags) = 0;
  // 22. Deletes an issue.
  virtual bool mc_issue_delete(const std::string& username, const std::string& password,
                               std::int64_t issue_id) = 0;
  // 23. Adds a note to an issue; returns the note's id.
  virtual std::int64_t mc_issue_note_add(const std::string& username, const std::string& password,
                                         std::int64_t issue_id, const IssueNoteData* note) = 0;
  // 24. Deletes a note.
  virtual bool mc_issue_note_delete(const std::string& username, const std::string& password,
                                    std::int64_t issue_note_id) = 0;
  // 25. Changes a note, named by its own id.
  virtual bool mc_issue_note_update(const std::string& username, const std::string& password,
                                    const IssueNoteData* note) = 0;
  // 26. Links an issue to another; returns the relationship's id.
  virtual std::int64_t mc_issue_relationship_add(const std::string& username,
                                                 const std::string& password, std::int64_t issue_id,
                                                 const RelationshipData* relationship) = 0;
  // 27. Removes a link between two issues.
  virtual bool mc_issue_relationship_delete(const std::string& username,
                                            const std::string& password, std::int64_t issue_id,
                                            std::int64_t relationship_id) = 0;
  // 28. Attaches a file to an issue; returns its id.
  virtual std::int64_t mc_issue_attachment_add(const std::string& username,
                                               const std::string& password, std::int64_t issue_id,
                                               const std::string& name,
                                               const std::string& file_type,
                                               const soap::ByteArray& content) = 0;
  // 29. Deletes a file attached to an issue.
  virtual bool mc_issue_attachment_delete(const std::string& username, const std::string& password,
                                          std::int64_t issue_attachment_id) = 0;
  // 30. The bytes of a file attached to an issue.
  virtual soap::ByteArray mc_issue_attachment_get(const std::string& username,
                                                  const std::string& password,
                                                  std::int64_t issue_attachment_id) = 0;
  // --- Project ---
  // 31. Adds a project; returns its id.
  virtual std::int64_t mc_project_add(const std::string& username, const std::string& password,
                                      const ProjectData* project) = 0;
  // 32. Deletes a project.
  virtual bool mc_project_delete(const std::string& username, const std::string& password,
                                 std::int64_t project_id) = 0;
  // 33. Changes a project.
  virtual bool mc_project_update(const std::string& username, const std::string& password,
                                 std::int64_t project_id, const ProjectData* project) = 0;
  // 34. The id of the project with this name.
  virtual std::int64_t mc_project_get_id_from_name(const std::string& username,
                                                   const std::string& password,
                                                   const std::string& project_name) = 0;
  // 35. One page of a project's issues, in full.
  [[nodiscard]] virtual IssueDataArray mc_project_get_issues(const std::string& username,
                                                             const std::string& password,
                                                             std::int64_t project_id,
                                                             std::int64_t page_number,
                                                             std::int64_t per_page) = 0;
  // 36. One page of a project's issues, in their short form.
  [[nodiscard]] virtual IssueHeaderDataArray mc_project_get_issue_headers(const std::string& username,
                                                                          const std::string& password,
                                                                          std::int64_t project_id,
                                                                          std::int64_t page_number,
                                                                          std::int64_t per_page) = 0;
  // 37. The accounts with at least an access level in a project.
  [[nodiscard]] virtual AccountDataArray mc_project_get_users(const std::string& username,
                                                              const std::string& password,
                                                              std::int64_t project_id,
                                                              std::int64_t access) = 0;
  // 38. The projects the account can see, each with its subprojects.
  [[nodiscard]] virtual ProjectDataArray mc_projects_get_user_accessible(const std::string& username,
                                                                         const std::string& password) = 0;
  // 39. The category names of a project.
  virtual soap::TextArray mc_project_get_categories(const std::string& username,
                                                    const std::string& password,
                                                    std::int64_t project_id) = 0;
  // 40. Adds a category to a project.
  virtual std::int64_t mc_project_add_category(const std::string& username,
                                               const std::string& password, std::int64_t project_id,
                                               const std::string& p_category_name) = 0;
  // 41. Deletes a category of a project.
  virtual std::int64_t mc_project_delete_category(const std::string& username,
                                                  const std::string& password,
                                                  std::int64_t project_id,
                                                  const std::string& p_category_name) = 0;
  // 42. Renames a category of a project and sets who it is assigned to.
  virtual std::int64_t mc_project_rename_category_by_name(const std::string& username,
                                                          const std::string& password,
                                                          std::int64_t project_id,
                                                          const std::string& p_category_name,
                                                          const std::string& p_category_name_new,
                                                          std::int64_t p_assigned_to) = 0;
  // 43. All versions of a project.
  [[nodiscard]] virtual ProjectVersionDataArray mc_project_get_versions(const std::string& username,
                                                                        const std::string& password,
                                                                        std::int64_t project_id) = 0;
  // 44. Adds a version to the project its record names; returns its id.
  virtual std::int64_t mc_project_version_add(const std::string& username,
                                              const std::string& password,
                                              const ProjectVersionData* version) = 0;
  // 45. Changes a version.
  virtual bool mc_project_version_update(const std::string& username, const std::string& password,
                                         std::int64_t version_id,
                                         const ProjectVersionData* version) = 0;
  // 46. Deletes a version.
  virtual bool mc_project_version_delete(const std::string& username, const std::string& password,
                                         std::int64_t version_id) = 0;
  // 47. The released versions of a project.
  [[nodiscard]] virtual ProjectVersionDataArray mc_project_get_released_versions(const std::string& username,
                                                                                 const std::string& password,
                                                                                 std::int64_t project_id) = 0;
  // 48. The versions of a project not yet released.
  [[nodiscard]] virtual ProjectVersionDataArray mc_project_get_unreleased_versions(const std::string& username,
                                                                                   const std::string& password,
                                                                                   std::int64_t project_id) = 0;
  // 49. The documents attached to a project.
  [[nodiscard]] virtual ProjectAttachmentDataArray mc_project_get_attachments(const std::string& username,
                                                                              const std::string& password,
                                                                              std::int64_t project_id) = 0;
  // 50. The custom fields of a project.
  [[nodiscard]] virtual CustomFieldDefinitionDataArray mc_project_get_custom_fields(const std::string& username,
                                                                                    const std::string& password,
                                                                                    std::int64_t project_id) = 0;
  // 51. The bytes of a document attached to a project.
  virtual soap::ByteArray mc_project_attachment_get(const std::string& username,
                                                    const std::string& password,
                                                    std::int64_t project_attachment_id) = 0;
  // 52. Attaches a document to a project; returns its id.
  virtual std::int64_t mc_project_attachment_add(const std::string& username,
                                                 const std::string& password,
                                                 std::int64_t project_id, const std::string& name,
                                                 const std::string& title,
                                                 const std::string& description,
                                                 const std::string& file_type,
                                                 const soap::ByteArray& content) = 0;
  // 53. Deletes a document attached to a project.
  virtual bool mc_project_attachment_delete(const std::string& username,
                                            const std::string& password,
                                            std::int64_t project_attachment_id) = 0;
  // 54. The ids of all projects below a project, as texts.
  virtual soap::TextArray mc_project_get_all_subprojects(const std::string& username,
                                                         const std::string& password,
                                                         std::int64_t project_id) = 0;
  // --- Filter, profile and tag ---
  // 55. The filters stored for a project.
  [[nodiscard]] virtual FilterDataArray mc_filter_get(const std::string& username,
                                                      const std::string& password,
                                                      std::int64_t project_id) = 0;
  // 56. One page of the issues a stored filter selects, in full.
  [[nodiscard]] virtual IssueDataArray mc_filter_get_issues(const std::string& username,
                                                            const std::string& password,
                                                            std::int64_t project_id,
                                                            std::int64_t filter_id,
                                                            std::int64_t page_number,
                                                            std::int64_t per_page) = 0;
  // 57. One page of the issues a stored filter selects, in their short form.
  [[nodiscard]] virtual IssueHeaderDataArray mc_filter_get_issue_headers(const std::string& username,
                                                                         const std::string& password,
                                                                         std::int64_t project_id,
                                                                         std::int64_t filter_id,
                                                                         std::int64_t page_number,
                                                                         std::int64_t per_page) = 0;
  // --- Lookup ---
  // 58. A configuration value of the service, as text.
  virtual std::string mc_config_get_string(const std::string& username, const std::string& password,
                                           const std::string& config_var) = 0;
  // --- Issue ---
  // 59. Records a source check-in against an issue.
  virtual bool mc_issue_checkin(const std::string& username, const std::string& password,
                                std::int64_t issue_id, const std::string& comment, bool fixed) = 0;
  // --- Lookup ---
  // 60. A preference of the account in a project, as text.
  virtual std::string mc_user_pref_get_pref(const std::string& username,
                                            const std::string& password, std::int64_t project_id,
                                            const std::string& pref_name) = 0;
  // --- Filter, profile and tag ---
  // 61. One page of the profiles the account can use, with the count of all; null when the response
  // carries none.
  [[nodiscard]] virtual ProfileDataSearchResult* mc_user_profiles_get_all(const std::string& username,
                                                                          const std::string& password,
                                                                          std::int64_t page_number,
                                                                          std::int64_t per_page) = 0;
  // 62. One page of all tags, with the count of all; null when the response carries none.
  [[nodiscard]] virtual TagDataSearchResult* mc_tag_get_all(const std::string& username,
                                                            const std::string& password,
                                                            std::int64_t page_number,
                                                            std::int64_t per_page) = 0;
  // 63. Adds a tag; returns its id.
  virtual std::int64_t mc_tag_add(const std::string& username, const std::string& password,
                                  const TagData* tag) = 0;
  // 64. Deletes a tag.
  virtual bool mc_tag_delete(const std::string& username, const std::string& password,
                             std::int64_t tag_id) = 0;
  // --- Lookup ---
  // 65. Checks the credentials and returns who that is: the account, its global access level and
  // time zone; null when the response carries none. (Newer servers only.)
  [[nodiscard]] virtual UserData* mc_login(const std::string& username,
                                           const std::string& password);
  // --- Issue ---
  // 66. Full issues for a list of ids, in the order asked; ids that do not exist or cannot be seen
  // are left out. (Newer servers only.)
  [[nodiscard]] virtual IssueDataArray mc_issues_get(const std::string& username,
                                                     const std::string& password,
                                                     const soap::IntegerArray& issue_ids);
  // 67. Issue headers for a list of ids, in the order asked; ids that do not exist or cannot be
  // seen are left out. (Newer servers only.)
  [[nodiscard]] virtual IssueHeaderDataArray mc_issues_get_header(const std::string& username,
                                                                  const std::string& password,
                                                                  const soap::IntegerArray& issue_ids);
  // 68. The change log of an issue, oldest first. (Newer servers only.)
  [[nodiscard]] virtual HistoryDataArray mc_issue_get_history(const std::string& username,
                                                              const std::string& password,
                                                              std::int64_t issue_id);
  // --- Project ---
  // 69. One page of a project's issues assigned to, reported by or monitored by a user, in full.
  // (Newer servers only.)
  [[nodiscard]] virtual IssueDataArray mc_project_get_issues_for_user(const std::string& username,
                                                                      const std::string& password,
                                                                      std::int64_t project_id,
                                                                      const std::string& filter_type,
                                                                      const AccountData* target_user,
                                                                      std::int64_t page_number,
                                                                      std::int64_t per_page);
  // --- Filter, profile and tag ---
  // 70. One page of the issues matching criteria given in the call, in full. (Newer servers only.)
  [[nodiscard]] virtual IssueDataArray mc_filter_search_issues(const std::string& username,
                                                               const std::string& password,
                                                               const FilterSearchData* filter,
                                                               std::int64_t page_number,
                                                               std::int64_t per_page);
  // 71. One page of the issues matching criteria given in the call, in their short form. (Newer
  // servers only.)
  [[nodiscard]] virtual IssueHeaderDataArray mc_filter_search_issue_headers(const std::string& username,
                                                                            const std::string& password,
                                                                            const FilterSearchData* filter,
                                                                            std::int64_t page_number,
                                                                            std::int64_t per_page);
  // 72. One page of the ids of the issues matching criteria given in the call. (Newer servers
  // only.)
  virtual soap::IntegerArray mc_filter_search_issue_ids(const std::string& username,
                                                        const std::string& password,
                                                        const FilterSearchData* filter,
                                                        std::int64_t page_number,
                                                        std::int64_t per_page);

  // --- What the server has ---
  // Whether the server at this port's endpoint has `operation`: kYes for
  // the operations of the original interface, kNo for a name that is none
  // of this interface's. For a newer one a port asks the service
  // description once per endpoint (the one it was made from, else the
  // endpoint's "?wsdl"); without one the answer is kUnknown until a call
  // of the operation settles it (soap::OperationUnavailableError when the
  // server lacks it). Answers are remembered per endpoint for the process.
  // A port that makes no calls (a test's fake) answers kUnknown for the
  // newer operations unless it overrides this.
  [[nodiscard]] virtual Support Supports(std::string_view operation);
};

}  // namespace NS_mantisconnect
