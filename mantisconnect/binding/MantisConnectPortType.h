// The service interface: 64 synchronous operations. Every failure is thrown
// as an exception derived from std::exception (see soap/Errors.h).
//
// Ownership: the caller owns every record an operation returns, with all
// records nested in it and every element of a returned record array. A
// record passed as a parameter is only read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mantisconnect/binding/Records.h"
#include "soap/model/Invokable.h"

namespace NS_mantisconnect {

// XML namespace of the service's operations and types.
inline constexpr std::string_view ServiceNamespace = "http://localhost/mantisconnect";
// Where requests go when no address is given; also the base of every
// operation's SOAP action.
inline constexpr std::string_view DefaultEndpointURL =
    "http://localhost/demo/api/soap/mantisconnect.php";
inline constexpr std::string_view DefaultWSDLLocation =
    "http://localhost/demo/api/soap/mantisconnect.php?wsdl";
// Identity under which ports of this interface are handed out.
inline constexpr std::string_view MantisConnectPortTypeGuid = "{00B17A81-53DF-664D-A2D8-DD35546BCFB3}";

class MantisConnectPortType : public soap::Invokable {
 public:
  virtual std::string mc_version() = 0;  // 1
  virtual ObjectRefArray mc_enum_status(const std::string& username, const std::string& password) = 0;  // 2
  virtual ObjectRefArray mc_enum_priorities(const std::string& username, const std::string& password) = 0;  // 3
  virtual ObjectRefArray mc_enum_severities(const std::string& username, const std::string& password) = 0;  // 4
  virtual ObjectRefArray mc_enum_reproducibilities(const std::string& username, const std::string& password) = 0;  // 5
  virtual ObjectRefArray mc_enum_projections(const std::string& username, const std::string& password) = 0;  // 6
  virtual ObjectRefArray mc_enum_etas(const std::string& username, const std::string& password) = 0;  // 7
  virtual ObjectRefArray mc_enum_resolutions(const std::string& username, const std::string& password) = 0;  // 8
  virtual ObjectRefArray mc_enum_access_levels(const std::string& username, const std::string& password) = 0;  // 9
  virtual ObjectRefArray mc_enum_project_status(const std::string& username, const std::string& password) = 0;  // 10
  virtual ObjectRefArray mc_enum_project_view_states(const std::string& username, const std::string& password) = 0;  // 11
  virtual ObjectRefArray mc_enum_view_states(const std::string& username, const std::string& password) = 0;  // 12
  virtual ObjectRefArray mc_enum_custom_field_types(const std::string& username, const std::string& password) = 0;  // 13
  virtual std::string mc_enum_get(const std::string& username, const std::string& password, const std::string& enumeration) = 0;  // 14
  virtual bool mc_issue_exists(const std::string& username, const std::string& password, std::int64_t issue_id) = 0;  // 15
  virtual IssueData* mc_issue_get(const std::string& username, const std::string& password, std::int64_t issue_id) = 0;  // 16
  virtual std::int64_t mc_issue_get_biggest_id(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 17
  virtual std::int64_t mc_issue_get_id_from_summary(const std::string& username, const std::string& password, const std::string& summary) = 0;  // 18
  virtual std::int64_t mc_issue_add(const std::string& username, const std::string& password, const IssueData* issue) = 0;  // 19
  virtual bool mc_issue_update(const std::string& username, const std::string& password, std::int64_t issueId, const IssueData* issue) = 0;  // 20
  virtual bool mc_issue_set_tags(const std::string& username, const std::string& password, std::int64_t issue_id, const TagDataArray& tags) = 0;  // 21
  virtual bool mc_issue_delete(const std::string& username, const std::string& password, std::int64_t issue_id) = 0;  // 22
  virtual std::int64_t mc_issue_note_add(const std::string& username, const std::string& password, std::int64_t issue_id, const IssueNoteData* note) = 0;  // 23
  virtual bool mc_issue_note_delete(const std::string& username, const std::string& password, std::int64_t issue_note_id) = 0;  // 24
  virtual bool mc_issue_note_update(const std::string& username, const std::string& password, const IssueNoteData* note) = 0;  // 25
  virtual std::int64_t mc_issue_relationship_add(const std::string& username, const std::string& password, std::int64_t issue_id, const RelationshipData* relationship) = 0;  // 26
  virtual bool mc_issue_relationship_delete(const std::string& username, const std::string& password, std::int64_t issue_id, std::int64_t relationship_id) = 0;  // 27
  virtual std::int64_t mc_issue_attachment_add(const std::string& username, const std::string& password, std::int64_t issue_id, const std::string& name, const std::string& file_type, const soap::ByteArray& content) = 0;  // 28
  virtual bool mc_issue_attachment_delete(const std::string& username, const std::string& password, std::int64_t issue_attachment_id) = 0;  // 29
  virtual soap::ByteArray mc_issue_attachment_get(const std::string& username, const std::string& password, std::int64_t issue_attachment_id) = 0;  // 30
  virtual std::int64_t mc_project_add(const std::string& username, const std::string& password, const ProjectData* project) = 0;  // 31
  virtual bool mc_project_delete(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 32
  virtual bool mc_project_update(const std::string& username, const std::string& password, std::int64_t project_id, const ProjectData* project) = 0;  // 33
  virtual std::int64_t mc_project_get_id_from_name(const std::string& username, const std::string& password, const std::string& project_name) = 0;  // 34
  virtual IssueDataArray mc_project_get_issues(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t page_number, std::int64_t per_page) = 0;  // 35
  virtual IssueHeaderDataArray mc_project_get_issue_headers(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t page_number, std::int64_t per_page) = 0;  // 36
  virtual AccountDataArray mc_project_get_users(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t access) = 0;  // 37
  virtual ProjectDataArray mc_projects_get_user_accessible(const std::string& username, const std::string& password) = 0;  // 38
  virtual TextArray mc_project_get_categories(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 39
  virtual std::int64_t mc_project_add_category(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& p_category_name) = 0;  // 40
  virtual std::int64_t mc_project_delete_category(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& p_category_name) = 0;  // 41
  virtual std::int64_t mc_project_rename_category_by_name(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& p_category_name, const std::string& p_category_name_new, std::int64_t p_assigned_to) = 0;  // 42
  virtual ProjectVersionDataArray mc_project_get_versions(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 43
  virtual std::int64_t mc_project_version_add(const std::string& username, const std::string& password, const ProjectVersionData* version) = 0;  // 44
  virtual bool mc_project_version_update(const std::string& username, const std::string& password, std::int64_t version_id, const ProjectVersionData* version) = 0;  // 45
  virtual bool mc_project_version_delete(const std::string& username, const std::string& password, std::int64_t version_id) = 0;  // 46
  virtual ProjectVersionDataArray mc_project_get_released_versions(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 47
  virtual ProjectVersionDataArray mc_project_get_unreleased_versions(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 48
  virtual ProjectAttachmentDataArray mc_project_get_attachments(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 49
  virtual CustomFieldDefinitionDataArray mc_project_get_custom_fields(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 50
  virtual soap::ByteArray mc_project_attachment_get(const std::string& username, const std::string& password, std::int64_t project_attachment_id) = 0;  // 51
  virtual std::int64_t mc_project_attachment_add(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& name, const std::string& title, const std::string& description, const std::string& file_type, const soap::ByteArray& content) = 0;  // 52
  virtual bool mc_project_attachment_delete(const std::string& username, const std::string& password, std::int64_t project_attachment_id) = 0;  // 53
  virtual TextArray mc_project_get_all_subprojects(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 54
  virtual FilterDataArray mc_filter_get(const std::string& username, const std::string& password, std::int64_t project_id) = 0;  // 55
  virtual IssueDataArray mc_filter_get_issues(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t filter_id, std::int64_t page_number, std::int64_t per_page) = 0;  // 56
  virtual IssueHeaderDataArray mc_filter_get_issue_headers(const std::string& username, const std::string& password, std::int64_t project_id, std::int64_t filter_id, std::int64_t page_number, std::int64_t per_page) = 0;  // 57
  virtual std::string mc_config_get_string(const std::string& username, const std::string& password, const std::string& config_var) = 0;  // 58
  virtual bool mc_issue_checkin(const std::string& username, const std::string& password, std::int64_t issue_id, const std::string& comment, bool fixed) = 0;  // 59
  virtual std::string mc_user_pref_get_pref(const std::string& username, const std::string& password, std::int64_t project_id, const std::string& pref_name) = 0;  // 60
  virtual ProfileDataSearchResult* mc_user_profiles_get_all(const std::string& username, const std::string& password, std::int64_t page_number, std::int64_t per_page) = 0;  // 61
  virtual TagDataSearchResult* mc_tag_get_all(const std::string& username, const std::string& password, std::int64_t page_number, std::int64_t per_page) = 0;  // 62
  virtual std::int64_t mc_tag_add(const std::string& username, const std::string& password, const TagData* tag) = 0;  // 63
  virtual bool mc_tag_delete(const std::string& username, const std::string& password, std::int64_t tag_id) = 0;  // 64
};

}  // namespace NS_mantisconnect
