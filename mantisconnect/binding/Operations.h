// Generated from codegen/OperationTable.cpp by codegen/; do not edit.
// Regenerate with: cmake --build build --target regenerate
//
// The runtime operation table: for every operation its name, its parameters
// in the order they travel with their types, its result type, its family and
// a one-line summary, in the interface's declaration order. It alone decides
// what each request carries and how each result is read.
#pragma once

#include "mantisconnect/binding/ArrayTypes.h"
#include "soap/model/Operation.h"

namespace NS_mantisconnect {

enum Op : unsigned {
  mc_version,
  mc_enum_status,
  mc_enum_priorities,
  mc_enum_severities,
  mc_enum_reproducibilities,
  mc_enum_projections,
  mc_enum_etas,
  mc_enum_resolutions,
  mc_enum_access_levels,
  mc_enum_project_status,
  mc_enum_project_view_states,
  mc_enum_view_states,
  mc_enum_custom_field_types,
  mc_enum_get,
  mc_issue_exists,
  mc_issue_get,
  mc_issue_get_biggest_id,
  mc_issue_get_id_from_summary,
  mc_issue_add,
  mc_issue_update,
  mc_issue_set_tags,
  mc_issue_delete,
  mc_issue_note_add,
  mc_issue_note_delete,
  mc_issue_note_update,
  mc_issue_relationship_add,
  mc_issue_relationship_delete,
  mc_issue_attachment_add,
  mc_issue_attachment_delete,
  mc_issue_attachment_get,
  mc_project_add,
  mc_project_delete,
  mc_project_update,
  mc_project_get_id_from_name,
  mc_project_get_issues,
  mc_project_get_issue_headers,
  mc_project_get_users,
  mc_projects_get_user_accessible,
  mc_project_get_categories,
  mc_project_add_category,
  mc_project_delete_category,
  mc_project_rename_category_by_name,
  mc_project_get_versions,
  mc_project_version_add,
  mc_project_version_update,
  mc_project_version_delete,
  mc_project_get_released_versions,
  mc_project_get_unreleased_versions,
  mc_project_get_attachments,
  mc_project_get_custom_fields,
  mc_project_attachment_get,
  mc_project_attachment_add,
  mc_project_attachment_delete,
  mc_project_get_all_subprojects,
  mc_filter_get,
  mc_filter_get_issues,
  mc_filter_get_issue_headers,
  mc_config_get_string,
  mc_issue_checkin,
  mc_user_pref_get_pref,
  mc_user_profiles_get_all,
  mc_tag_get_all,
  mc_tag_add,
  mc_tag_delete,
  mc_login,
  mc_issues_get,
  mc_issues_get_header,
  mc_issue_get_history,
  mc_project_get_issues_for_user,
  mc_filter_search_issues,
  mc_filter_search_issue_headers,
  mc_filter_search_issue_ids,
};

inline constexpr unsigned kOperationCount = 72;
extern const soap::OperationInfo kOperations[kOperationCount];

}  // namespace NS_mantisconnect
