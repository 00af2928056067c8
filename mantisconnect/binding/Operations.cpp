#include "mantisconnect/binding/Operations.h"

#include "mantisconnect/binding/Records.h"

namespace NS_mantisconnect {
namespace {

constexpr soap::ParamInfo k_mc_enum_status[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_priorities[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_severities[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_reproducibilities[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_projections[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_etas[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_resolutions[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_access_levels[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_project_status[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_project_view_states[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_view_states[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_custom_field_types[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_enum_get[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"enumeration", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_issue_exists[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_issue_get[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_issue_get_biggest_id[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_issue_get_id_from_summary[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"summary", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_issue_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue", {soap::ValueKind::Record, &IssueData::kType}}};
constexpr soap::ParamInfo k_mc_issue_update[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issueId", {soap::ValueKind::Integer}}, {"issue", {soap::ValueKind::Record, &IssueData::kType}}};
constexpr soap::ParamInfo k_mc_issue_set_tags[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}, {"tags", {soap::ValueKind::RecordArray, &TagData::kType, &kTagDataArrayType}}};
constexpr soap::ParamInfo k_mc_issue_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_issue_note_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}, {"note", {soap::ValueKind::Record, &IssueNoteData::kType}}};
constexpr soap::ParamInfo k_mc_issue_note_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_note_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_issue_note_update[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"note", {soap::ValueKind::Record, &IssueNoteData::kType}}};
constexpr soap::ParamInfo k_mc_issue_relationship_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}, {"relationship", {soap::ValueKind::Record, &RelationshipData::kType}}};
constexpr soap::ParamInfo k_mc_issue_relationship_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}, {"relationship_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_issue_attachment_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}, {"name", {soap::ValueKind::Text}}, {"file_type", {soap::ValueKind::Text}}, {"content", {soap::ValueKind::Bytes}}};
constexpr soap::ParamInfo k_mc_issue_attachment_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_attachment_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_issue_attachment_get[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_attachment_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project", {soap::ValueKind::Record, &ProjectData::kType}}};
constexpr soap::ParamInfo k_mc_project_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_update[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"project", {soap::ValueKind::Record, &ProjectData::kType}}};
constexpr soap::ParamInfo k_mc_project_get_id_from_name[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_name", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_project_get_issues[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"page_number", {soap::ValueKind::Integer}}, {"per_page", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_issue_headers[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"page_number", {soap::ValueKind::Integer}}, {"per_page", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_users[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"access", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_projects_get_user_accessible[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_project_get_categories[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_add_category[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"p_category_name", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_project_delete_category[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"p_category_name", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_project_rename_category_by_name[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"p_category_name", {soap::ValueKind::Text}}, {"p_category_name_new", {soap::ValueKind::Text}}, {"p_assigned_to", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_versions[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_version_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"version", {soap::ValueKind::Record, &ProjectVersionData::kType}}};
constexpr soap::ParamInfo k_mc_project_version_update[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"version_id", {soap::ValueKind::Integer}}, {"version", {soap::ValueKind::Record, &ProjectVersionData::kType}}};
constexpr soap::ParamInfo k_mc_project_version_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"version_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_released_versions[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_unreleased_versions[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_attachments[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_custom_fields[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_attachment_get[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_attachment_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_attachment_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"name", {soap::ValueKind::Text}}, {"title", {soap::ValueKind::Text}}, {"description", {soap::ValueKind::Text}}, {"file_type", {soap::ValueKind::Text}}, {"content", {soap::ValueKind::Bytes}}};
constexpr soap::ParamInfo k_mc_project_attachment_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_attachment_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_project_get_all_subprojects[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_filter_get[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_filter_get_issues[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"filter_id", {soap::ValueKind::Integer}}, {"page_number", {soap::ValueKind::Integer}}, {"per_page", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_filter_get_issue_headers[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"filter_id", {soap::ValueKind::Integer}}, {"page_number", {soap::ValueKind::Integer}}, {"per_page", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_config_get_string[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"config_var", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_issue_checkin[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"issue_id", {soap::ValueKind::Integer}}, {"comment", {soap::ValueKind::Text}}, {"fixed", {soap::ValueKind::Boolean}}};
constexpr soap::ParamInfo k_mc_user_pref_get_pref[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"project_id", {soap::ValueKind::Integer}}, {"pref_name", {soap::ValueKind::Text}}};
constexpr soap::ParamInfo k_mc_user_profiles_get_all[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"page_number", {soap::ValueKind::Integer}}, {"per_page", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_tag_get_all[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"page_number", {soap::ValueKind::Integer}}, {"per_page", {soap::ValueKind::Integer}}};
constexpr soap::ParamInfo k_mc_tag_add[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"tag", {soap::ValueKind::Record, &TagData::kType}}};
constexpr soap::ParamInfo k_mc_tag_delete[] = {{"username", {soap::ValueKind::Text}}, {"password", {soap::ValueKind::Text}}, {"tag_id", {soap::ValueKind::Integer}}};

}  // namespace

constinit const soap::OperationInfo kOperations[kOperationCount] = {
    {"mc_version", {}, {soap::ValueKind::Text}},
    {"mc_enum_status", k_mc_enum_status, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_priorities", k_mc_enum_priorities, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_severities", k_mc_enum_severities, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_reproducibilities", k_mc_enum_reproducibilities, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_projections", k_mc_enum_projections, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_etas", k_mc_enum_etas, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_resolutions", k_mc_enum_resolutions, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_access_levels", k_mc_enum_access_levels, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_project_status", k_mc_enum_project_status, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_project_view_states", k_mc_enum_project_view_states, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_view_states", k_mc_enum_view_states, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_custom_field_types", k_mc_enum_custom_field_types, {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}},
    {"mc_enum_get", k_mc_enum_get, {soap::ValueKind::Text}},
    {"mc_issue_exists", k_mc_issue_exists, {soap::ValueKind::Boolean}},
    {"mc_issue_get", k_mc_issue_get, {soap::ValueKind::Record, &IssueData::kType}},
    {"mc_issue_get_biggest_id", k_mc_issue_get_biggest_id, {soap::ValueKind::Integer}},
    {"mc_issue_get_id_from_summary", k_mc_issue_get_id_from_summary, {soap::ValueKind::Integer}},
    {"mc_issue_add", k_mc_issue_add, {soap::ValueKind::Integer}},
    {"mc_issue_update", k_mc_issue_update, {soap::ValueKind::Boolean}},
    {"mc_issue_set_tags", k_mc_issue_set_tags, {soap::ValueKind::Boolean}},
    {"mc_issue_delete", k_mc_issue_delete, {soap::ValueKind::Boolean}},
    {"mc_issue_note_add", k_mc_issue_note_add, {soap::ValueKind::Integer}},
    {"mc_issue_note_delete", k_mc_issue_note_delete, {soap::ValueKind::Boolean}},
    {"mc_issue_note_update", k_mc_issue_note_update, {soap::ValueKind::Boolean}},
    {"mc_issue_relationship_add", k_mc_issue_relationship_add, {soap::ValueKind::Integer}},
    {"mc_issue_relationship_delete", k_mc_issue_relationship_delete, {soap::ValueKind::Boolean}},
    {"mc_issue_attachment_add", k_mc_issue_attachment_add, {soap::ValueKind::Integer}},
    {"mc_issue_attachment_delete", k_mc_issue_attachment_delete, {soap::ValueKind::Boolean}},
    {"mc_issue_attachment_get", k_mc_issue_attachment_get, {soap::ValueKind::Bytes}},
    {"mc_project_add", k_mc_project_add, {soap::ValueKind::Integer}},
    {"mc_project_delete", k_mc_project_delete, {soap::ValueKind::Boolean}},
    {"mc_project_update", k_mc_project_update, {soap::ValueKind::Boolean}},
    {"mc_project_get_id_from_name", k_mc_project_get_id_from_name, {soap::ValueKind::Integer}},
    {"mc_project_get_issues", k_mc_project_get_issues, {soap::ValueKind::RecordArray, &IssueData::kType, &kIssueDataArrayType}},
    {"mc_project_get_issue_headers", k_mc_project_get_issue_headers, {soap::ValueKind::RecordArray, &IssueHeaderData::kType, &kIssueHeaderDataArrayType}},
    {"mc_project_get_users", k_mc_project_get_users, {soap::ValueKind::RecordArray, &AccountData::kType, &kAccountDataArrayType}},
    {"mc_projects_get_user_accessible", k_mc_projects_get_user_accessible, {soap::ValueKind::RecordArray, &ProjectData::kType, &kProjectDataArrayType}},
    {"mc_project_get_categories", k_mc_project_get_categories, {soap::ValueKind::TextArray, nullptr, &soap::kTextArrayType}},
    {"mc_project_add_category", k_mc_project_add_category, {soap::ValueKind::Integer}},
    {"mc_project_delete_category", k_mc_project_delete_category, {soap::ValueKind::Integer}},
    {"mc_project_rename_category_by_name", k_mc_project_rename_category_by_name, {soap::ValueKind::Integer}},
    {"mc_project_get_versions", k_mc_project_get_versions, {soap::ValueKind::RecordArray, &ProjectVersionData::kType, &kProjectVersionDataArrayType}},
    {"mc_project_version_add", k_mc_project_version_add, {soap::ValueKind::Integer}},
    {"mc_project_version_update", k_mc_project_version_update, {soap::ValueKind::Boolean}},
    {"mc_project_version_delete", k_mc_project_version_delete, {soap::ValueKind::Boolean}},
    {"mc_project_get_released_versions", k_mc_project_get_released_versions, {soap::ValueKind::RecordArray, &ProjectVersionData::kType, &kProjectVersionDataArrayType}},
    {"mc_project_get_unreleased_versions", k_mc_project_get_unreleased_versions, {soap::ValueKind::RecordArray, &ProjectVersionData::kType, &kProjectVersionDataArrayType}},
    {"mc_project_get_attachments", k_mc_project_get_attachments, {soap::ValueKind::RecordArray, &ProjectAttachmentData::kType, &kProjectAttachmentDataArrayType}},
    {"mc_project_get_custom_fields", k_mc_project_get_custom_fields, {soap::ValueKind::RecordArray, &CustomFieldDefinitionData::kType, &kCustomFieldDefinitionDataArrayType}},
    {"mc_project_attachment_get", k_mc_project_attachment_get, {soap::ValueKind::Bytes}},
    {"mc_project_attachment_add", k_mc_project_attachment_add, {soap::ValueKind::Integer}},
    {"mc_project_attachment_delete", k_mc_project_attachment_delete, {soap::ValueKind::Boolean}},
    {"mc_project_get_all_subprojects", k_mc_project_get_all_subprojects, {soap::ValueKind::TextArray, nullptr, &soap::kTextArrayType}},
    {"mc_filter_get", k_mc_filter_get, {soap::ValueKind::RecordArray, &FilterData::kType, &kFilterDataArrayType}},
    {"mc_filter_get_issues", k_mc_filter_get_issues, {soap::ValueKind::RecordArray, &IssueData::kType, &kIssueDataArrayType}},
    {"mc_filter_get_issue_headers", k_mc_filter_get_issue_headers, {soap::ValueKind::RecordArray, &IssueHeaderData::kType, &kIssueHeaderDataArrayType}},
    {"mc_config_get_string", k_mc_config_get_string, {soap::ValueKind::Text}},
    {"mc_issue_checkin", k_mc_issue_checkin, {soap::ValueKind::Boolean}},
    {"mc_user_pref_get_pref", k_mc_user_pref_get_pref, {soap::ValueKind::Text}},
    {"mc_user_profiles_get_all", k_mc_user_profiles_get_all, {soap::ValueKind::Record, &ProfileDataSearchResult::kType}},
    {"mc_tag_get_all", k_mc_tag_get_all, {soap::ValueKind::Record, &TagDataSearchResult::kType}},
    {"mc_tag_add", k_mc_tag_add, {soap::ValueKind::Integer}},
    {"mc_tag_delete", k_mc_tag_delete, {soap::ValueKind::Boolean}},
};

}  // namespace NS_mantisconnect
