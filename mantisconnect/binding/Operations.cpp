// Generated from codegen/OperationTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
#include "mantisconnect/binding/Operations.h"

#include "mantisconnect/binding/ArrayTypes.h"

namespace NS_mantisconnect {
namespace {

constexpr soap::ParamInfo k_mc_enum_status[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_priorities[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_severities[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_reproducibilities[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_projections[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_etas[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_resolutions[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_access_levels[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_project_status[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_project_view_states[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_view_states[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_custom_field_types[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_enum_get[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"enumeration", {soap::ValueKind::Text}, "name of the enumeration"},
};
constexpr soap::ParamInfo k_mc_issue_exists[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
};
constexpr soap::ParamInfo k_mc_issue_get[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
};
constexpr soap::ParamInfo k_mc_issue_get_biggest_id[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_issue_get_id_from_summary[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"summary", {soap::ValueKind::Text}, "summary of the issue"},
};
constexpr soap::ParamInfo k_mc_issue_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue", {soap::ValueKind::Record, &IssueData::kType}, "the new issue (only read)"},
};
constexpr soap::ParamInfo k_mc_issue_update[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issueId", {soap::ValueKind::Integer}, "id of the issue to change"},
    {"issue", {soap::ValueKind::Record, &IssueData::kType}, "the issue's new state (only read)"},
};
constexpr soap::ParamInfo k_mc_issue_set_tags[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
    {"tags", {soap::ValueKind::RecordArray, &TagData::kType, &kTagDataArrayType}, "the issue's tags (only read)"},
};
constexpr soap::ParamInfo k_mc_issue_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
};
constexpr soap::ParamInfo k_mc_issue_note_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
    {"note", {soap::ValueKind::Record, &IssueNoteData::kType}, "the new note (only read)"},
};
constexpr soap::ParamInfo k_mc_issue_note_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_note_id", {soap::ValueKind::Integer}, "id of the note"},
};
constexpr soap::ParamInfo k_mc_issue_note_update[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"note", {soap::ValueKind::Record, &IssueNoteData::kType}, "the note's new state (only read)"},
};
constexpr soap::ParamInfo k_mc_issue_relationship_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
    {"relationship", {soap::ValueKind::Record, &RelationshipData::kType}, "the new link (only read)"},
};
constexpr soap::ParamInfo k_mc_issue_relationship_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
    {"relationship_id", {soap::ValueKind::Integer}, "id of the relationship"},
};
constexpr soap::ParamInfo k_mc_issue_attachment_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
    {"name", {soap::ValueKind::Text}, "file name"},
    {"file_type", {soap::ValueKind::Text}, "content type of the file"},
    {"content", {soap::ValueKind::Bytes}, "the file's bytes"},
};
constexpr soap::ParamInfo k_mc_issue_attachment_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_attachment_id", {soap::ValueKind::Integer}, "id of the attachment"},
};
constexpr soap::ParamInfo k_mc_issue_attachment_get[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_attachment_id", {soap::ValueKind::Integer}, "id of the attachment"},
};
constexpr soap::ParamInfo k_mc_project_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project", {soap::ValueKind::Record, &ProjectData::kType}, "the new project (only read)"},
};
constexpr soap::ParamInfo k_mc_project_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_project_update[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project to change"},
    {"project", {soap::ValueKind::Record, &ProjectData::kType}, "the project's new state (only read)"},
};
constexpr soap::ParamInfo k_mc_project_get_id_from_name[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_name", {soap::ValueKind::Text}, "name of the project"},
};
constexpr soap::ParamInfo k_mc_project_get_issues[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_project_get_issue_headers[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_project_get_users[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"access", {soap::ValueKind::Integer}, "the lowest access level"},
};
constexpr soap::ParamInfo k_mc_projects_get_user_accessible[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_project_get_categories[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_project_add_category[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"p_category_name", {soap::ValueKind::Text}, "name of the category"},
};
constexpr soap::ParamInfo k_mc_project_delete_category[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"p_category_name", {soap::ValueKind::Text}, "name of the category"},
};
constexpr soap::ParamInfo k_mc_project_rename_category_by_name[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"p_category_name", {soap::ValueKind::Text}, "current name"},
    {"p_category_name_new", {soap::ValueKind::Text}, "new name"},
    {"p_assigned_to", {soap::ValueKind::Integer}, "id of the account the category is assigned to"},
};
constexpr soap::ParamInfo k_mc_project_get_versions[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_project_version_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"version", {soap::ValueKind::Record, &ProjectVersionData::kType}, "the new version (only read)"},
};
constexpr soap::ParamInfo k_mc_project_version_update[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"version_id", {soap::ValueKind::Integer}, "id of the version to change"},
    {"version", {soap::ValueKind::Record, &ProjectVersionData::kType}, "the version's new state (only read)"},
};
constexpr soap::ParamInfo k_mc_project_version_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"version_id", {soap::ValueKind::Integer}, "id of the version"},
};
constexpr soap::ParamInfo k_mc_project_get_released_versions[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_project_get_unreleased_versions[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_project_get_attachments[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_project_get_custom_fields[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_project_attachment_get[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_attachment_id", {soap::ValueKind::Integer}, "id of the document"},
};
constexpr soap::ParamInfo k_mc_project_attachment_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"name", {soap::ValueKind::Text}, "file name"},
    {"title", {soap::ValueKind::Text}, "title of the document"},
    {"description", {soap::ValueKind::Text}, "what it is"},
    {"file_type", {soap::ValueKind::Text}, "content type of the file"},
    {"content", {soap::ValueKind::Bytes}, "the file's bytes"},
};
constexpr soap::ParamInfo k_mc_project_attachment_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_attachment_id", {soap::ValueKind::Integer}, "id of the document"},
};
constexpr soap::ParamInfo k_mc_project_get_all_subprojects[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_filter_get[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
};
constexpr soap::ParamInfo k_mc_filter_get_issues[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"filter_id", {soap::ValueKind::Integer}, "id of the filter"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_filter_get_issue_headers[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"filter_id", {soap::ValueKind::Integer}, "id of the filter"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_config_get_string[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"config_var", {soap::ValueKind::Text}, "name of the configuration value"},
};
constexpr soap::ParamInfo k_mc_issue_checkin[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
    {"comment", {soap::ValueKind::Text}, "text of the check-in"},
    {"fixed", {soap::ValueKind::Boolean}, "whether the check-in fixes the issue"},
};
constexpr soap::ParamInfo k_mc_user_pref_get_pref[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project"},
    {"pref_name", {soap::ValueKind::Text}, "name of the preference"},
};
constexpr soap::ParamInfo k_mc_user_profiles_get_all[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_tag_get_all[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_tag_add[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"tag", {soap::ValueKind::Record, &TagData::kType}, "the new tag (only read)"},
};
constexpr soap::ParamInfo k_mc_tag_delete[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"tag_id", {soap::ValueKind::Integer}, "id of the tag"},
};
constexpr soap::ParamInfo k_mc_login[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
};
constexpr soap::ParamInfo k_mc_issues_get[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_ids", {soap::ValueKind::ValueArray, nullptr, &soap::kIntegerArrayType}, "ids of the issues"},
};
constexpr soap::ParamInfo k_mc_issues_get_header[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_ids", {soap::ValueKind::ValueArray, nullptr, &soap::kIntegerArrayType}, "ids of the issues"},
};
constexpr soap::ParamInfo k_mc_issue_get_history[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"issue_id", {soap::ValueKind::Integer}, "id of the issue"},
};
constexpr soap::ParamInfo k_mc_project_get_issues_for_user[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"project_id", {soap::ValueKind::Integer}, "id of the project; 0: all projects"},
    {"filter_type", {soap::ValueKind::Text}, "assigned, reported or monitored"},
    {"target_user", {soap::ValueKind::Record, &AccountData::kType}, "the user, by id or name (only read)"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_filter_search_issues[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"filter", {soap::ValueKind::Record, &FilterSearchData::kType}, "the search criteria (only read)"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_filter_search_issue_headers[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"filter", {soap::ValueKind::Record, &FilterSearchData::kType}, "the search criteria (only read)"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};
constexpr soap::ParamInfo k_mc_filter_search_issue_ids[] = {
    {"username", {soap::ValueKind::Text}, "user name of the account the call runs as"},
    {"password", {soap::ValueKind::Text}, "password of that account"},
    {"filter", {soap::ValueKind::Record, &FilterSearchData::kType}, "the search criteria (only read)"},
    {"page_number", {soap::ValueKind::Integer}, "number of the page to return, from 1"},
    {"per_page", {soap::ValueKind::Integer}, "entries per page"},
};

}  // namespace

constinit const soap::OperationInfo kOperations[kOperationCount] = {
    {"mc_version", {}, {soap::ValueKind::Text}, "Lookup", "The version text of the service."},
    {"mc_enum_status", k_mc_enum_status,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The issue statuses."},
    {"mc_enum_priorities", k_mc_enum_priorities,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The issue priorities."},
    {"mc_enum_severities", k_mc_enum_severities,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The issue severities."},
    {"mc_enum_reproducibilities", k_mc_enum_reproducibilities,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The values of an issue's reproducibility."},
    {"mc_enum_projections", k_mc_enum_projections,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The values of an issue's projection."},
    {"mc_enum_etas", k_mc_enum_etas,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The values of an issue's estimated time to fix (eta)."},
    {"mc_enum_resolutions", k_mc_enum_resolutions,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The issue resolutions."},
    {"mc_enum_access_levels", k_mc_enum_access_levels,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The access levels of accounts."},
    {"mc_enum_project_status", k_mc_enum_project_status,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The project statuses."},
    {"mc_enum_project_view_states", k_mc_enum_project_view_states,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The view states of projects."},
    {"mc_enum_view_states", k_mc_enum_view_states,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The view states of issues and notes."},
    {"mc_enum_custom_field_types", k_mc_enum_custom_field_types,
     {soap::ValueKind::RecordArray, &ObjectRef::kType, &kObjectRefArrayType}, "Lookup",
     "The types of custom fields."},
    {"mc_enum_get", k_mc_enum_get, {soap::ValueKind::Text}, "Lookup",
     "One enumeration, named by text, as the service's text form."},
    {"mc_issue_exists", k_mc_issue_exists, {soap::ValueKind::Boolean}, "Issue",
     "Whether an issue exists."},
    {"mc_issue_get", k_mc_issue_get, {soap::ValueKind::Record, &IssueData::kType}, "Issue",
     "One issue with its notes, attachments, relationships and the rest; null when the response carries none."},
    {"mc_issue_get_biggest_id", k_mc_issue_get_biggest_id, {soap::ValueKind::Integer}, "Issue",
     "The highest issue id in a project."},
    {"mc_issue_get_id_from_summary", k_mc_issue_get_id_from_summary, {soap::ValueKind::Integer},
     "Issue", "The id of the issue with this summary."},
    {"mc_issue_add", k_mc_issue_add, {soap::ValueKind::Integer}, "Issue",
     "Adds an issue; returns its id."},
    {"mc_issue_update", k_mc_issue_update, {soap::ValueKind::Boolean}, "Issue",
     "Changes an issue; the request carries the members the record holds as present."},
    {"mc_issue_set_tags", k_mc_issue_set_tags, {soap::ValueKind::Boolean}, "Issue",
     "Sets the tags of an issue."},
    {"mc_issue_delete", k_mc_issue_delete, {soap::ValueKind::Boolean}, "Issue",
     "Deletes an issue."},
    {"mc_issue_note_add", k_mc_issue_note_add, {soap::ValueKind::Integer}, "Issue",
     "Adds a note to an issue; returns the note's id."},
    {"mc_issue_note_delete", k_mc_issue_note_delete, {soap::ValueKind::Boolean}, "Issue",
     "Deletes a note."},
    {"mc_issue_note_update", k_mc_issue_note_update, {soap::ValueKind::Boolean}, "Issue",
     "Changes a note, named by its own id."},
    {"mc_issue_relationship_add", k_mc_issue_relationship_add, {soap::ValueKind::Integer}, "Issue",
     "Links an issue to another; returns the relationship's id."},
    {"mc_issue_relationship_delete", k_mc_issue_relationship_delete, {soap::ValueKind::Boolean},
     "Issue", "Removes a link between two issues."},
    {"mc_issue_attachment_add", k_mc_issue_attachment_add, {soap::ValueKind::Integer}, "Issue",
     "Attaches a file to an issue; returns its id."},
    {"mc_issue_attachment_delete", k_mc_issue_attachment_delete, {soap::ValueKind::Boolean},
     "Issue", "Deletes a file attached to an issue."},
    {"mc_issue_attachment_get", k_mc_issue_attachment_get, {soap::ValueKind::Bytes}, "Issue",
     "The bytes of a file attached to an issue."},
    {"mc_project_add", k_mc_project_add, {soap::ValueKind::Integer}, "Project",
     "Adds a project; returns its id."},
    {"mc_project_delete", k_mc_project_delete, {soap::ValueKind::Boolean}, "Project",
     "Deletes a project."},
    {"mc_project_update", k_mc_project_update, {soap::ValueKind::Boolean}, "Project",
     "Changes a project."},
    {"mc_project_get_id_from_name", k_mc_project_get_id_from_name, {soap::ValueKind::Integer},
     "Project", "The id of the project with this name."},
    {"mc_project_get_issues", k_mc_project_get_issues,
     {soap::ValueKind::RecordArray, &IssueData::kType, &kIssueDataArrayType}, "Project",
     "One page of a project's issues, in full."},
    {"mc_project_get_issue_headers", k_mc_project_get_issue_headers,
     {soap::ValueKind::RecordArray, &IssueHeaderData::kType, &kIssueHeaderDataArrayType}, "Project",
     "One page of a project's issues, in their short form."},
    {"mc_project_get_users", k_mc_project_get_users,
     {soap::ValueKind::RecordArray, &AccountData::kType, &kAccountDataArrayType}, "Project",
     "The accounts with at least an access level in a project."},
    {"mc_projects_get_user_accessible", k_mc_projects_get_user_accessible,
     {soap::ValueKind::RecordArray, &ProjectData::kType, &kProjectDataArrayType}, "Project",
     "The projects the account can see, each with its subprojects."},
    {"mc_project_get_categories", k_mc_project_get_categories,
     {soap::ValueKind::ValueArray, nullptr, &soap::kTextArrayType}, "Project",
     "The category names of a project."},
    {"mc_project_add_category", k_mc_project_add_category, {soap::ValueKind::Integer}, "Project",
     "Adds a category to a project."},
    {"mc_project_delete_category", k_mc_project_delete_category, {soap::ValueKind::Integer},
     "Project", "Deletes a category of a project."},
    {"mc_project_rename_category_by_name", k_mc_project_rename_category_by_name,
     {soap::ValueKind::Integer}, "Project",
     "Renames a category of a project and sets who it is assigned to."},
    {"mc_project_get_versions", k_mc_project_get_versions,
     {soap::ValueKind::RecordArray, &ProjectVersionData::kType, &kProjectVersionDataArrayType},
     "Project", "All versions of a project."},
    {"mc_project_version_add", k_mc_project_version_add, {soap::ValueKind::Integer}, "Project",
     "Adds a version to the project its record names; returns its id."},
    {"mc_project_version_update", k_mc_project_version_update, {soap::ValueKind::Boolean},
     "Project", "Changes a version."},
    {"mc_project_version_delete", k_mc_project_version_delete, {soap::ValueKind::Boolean},
     "Project", "Deletes a version."},
    {"mc_project_get_released_versions", k_mc_project_get_released_versions,
     {soap::ValueKind::RecordArray, &ProjectVersionData::kType, &kProjectVersionDataArrayType},
     "Project", "The released versions of a project."},
    {"mc_project_get_unreleased_versions", k_mc_project_get_unreleased_versions,
     {soap::ValueKind::RecordArray, &ProjectVersionData::kType, &kProjectVersionDataArrayType},
     "Project", "The versions of a project not yet released."},
    {"mc_project_get_attachments", k_mc_project_get_attachments,
     {soap::ValueKind::RecordArray, &ProjectAttachmentData::kType, &kProjectAttachmentDataArrayType},
     "Project", "The documents attached to a project."},
    {"mc_project_get_custom_fields", k_mc_project_get_custom_fields,
     {soap::ValueKind::RecordArray, &CustomFieldDefinitionData::kType, &kCustomFieldDefinitionDataArrayType},
     "Project", "The custom fields of a project."},
    {"mc_project_attachment_get", k_mc_project_attachment_get, {soap::ValueKind::Bytes}, "Project",
     "The bytes of a document attached to a project."},
    {"mc_project_attachment_add", k_mc_project_attachment_add, {soap::ValueKind::Integer},
     "Project", "Attaches a document to a project; returns its id."},
    {"mc_project_attachment_delete", k_mc_project_attachment_delete, {soap::ValueKind::Boolean},
     "Project", "Deletes a document attached to a project."},
    {"mc_project_get_all_subprojects", k_mc_project_get_all_subprojects,
     {soap::ValueKind::ValueArray, nullptr, &soap::kTextArrayType}, "Project",
     "The ids of all projects below a project, as texts."},
    {"mc_filter_get", k_mc_filter_get,
     {soap::ValueKind::RecordArray, &FilterData::kType, &kFilterDataArrayType},
     "Filter, profile and tag", "The filters stored for a project."},
    {"mc_filter_get_issues", k_mc_filter_get_issues,
     {soap::ValueKind::RecordArray, &IssueData::kType, &kIssueDataArrayType},
     "Filter, profile and tag", "One page of the issues a stored filter selects, in full."},
    {"mc_filter_get_issue_headers", k_mc_filter_get_issue_headers,
     {soap::ValueKind::RecordArray, &IssueHeaderData::kType, &kIssueHeaderDataArrayType},
     "Filter, profile and tag",
     "One page of the issues a stored filter selects, in their short form."},
    {"mc_config_get_string", k_mc_config_get_string, {soap::ValueKind::Text}, "Lookup",
     "A configuration value of the service, as text."},
    {"mc_issue_checkin", k_mc_issue_checkin, {soap::ValueKind::Boolean}, "Issue",
     "Records a source check-in against an issue."},
    {"mc_user_pref_get_pref", k_mc_user_pref_get_pref, {soap::ValueKind::Text}, "Lookup",
     "A preference of the account in a project, as text."},
    {"mc_user_profiles_get_all", k_mc_user_profiles_get_all,
     {soap::ValueKind::Record, &ProfileDataSearchResult::kType}, "Filter, profile and tag",
     "One page of the profiles the account can use, with the count of all; null when the response carries none."},
    {"mc_tag_get_all", k_mc_tag_get_all, {soap::ValueKind::Record, &TagDataSearchResult::kType},
     "Filter, profile and tag",
     "One page of all tags, with the count of all; null when the response carries none."},
    {"mc_tag_add", k_mc_tag_add, {soap::ValueKind::Integer}, "Filter, profile and tag",
     "Adds a tag; returns its id."},
    {"mc_tag_delete", k_mc_tag_delete, {soap::ValueKind::Boolean}, "Filter, profile and tag",
     "Deletes a tag."},
    {"mc_login", k_mc_login, {soap::ValueKind::Record, &UserData::kType}, "Lookup",
     "Checks the credentials and returns who that is: the account, its global access level and time zone; null when the response carries none.",
     2},
    {"mc_issues_get", k_mc_issues_get,
     {soap::ValueKind::RecordArray, &IssueData::kType, &kIssueDataArrayType}, "Issue",
     "Full issues for a list of ids, in the order asked; ids that do not exist or cannot be seen are left out.",
     2},
    {"mc_issues_get_header", k_mc_issues_get_header,
     {soap::ValueKind::RecordArray, &IssueHeaderData::kType, &kIssueHeaderDataArrayType}, "Issue",
     "Issue headers for a list of ids, in the order asked; ids that do not exist or cannot be seen are left out.",
     2},
    {"mc_issue_get_history", k_mc_issue_get_history,
     {soap::ValueKind::RecordArray, &HistoryData::kType, &kHistoryDataArrayType}, "Issue",
     "The change log of an issue, oldest first.", 2},
    {"mc_project_get_issues_for_user", k_mc_project_get_issues_for_user,
     {soap::ValueKind::RecordArray, &IssueData::kType, &kIssueDataArrayType}, "Project",
     "One page of a project's issues assigned to, reported by or monitored by a user, in full.", 2},
    {"mc_filter_search_issues", k_mc_filter_search_issues,
     {soap::ValueKind::RecordArray, &IssueData::kType, &kIssueDataArrayType},
     "Filter, profile and tag",
     "One page of the issues matching criteria given in the call, in full.", 2, true},
    {"mc_filter_search_issue_headers", k_mc_filter_search_issue_headers,
     {soap::ValueKind::RecordArray, &IssueHeaderData::kType, &kIssueHeaderDataArrayType},
     "Filter, profile and tag",
     "One page of the issues matching criteria given in the call, in their short form.", 2, true},
    {"mc_filter_search_issue_ids", k_mc_filter_search_issue_ids,
     {soap::ValueKind::ValueArray, nullptr, &soap::kIntegerArrayType}, "Filter, profile and tag",
     "One page of the ids of the issues matching criteria given in the call.", 2, true},
};

}  // namespace NS_mantisconnect
