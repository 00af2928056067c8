// The operations of MantisConnectPortType in declaration order: name,
// family, what it does, parameters in the order they travel, result type.
// Everything the binding knows about an operation comes from its row here.
#include "Schema.h"

namespace codegen {
namespace {

// Each family text must equal an entry of kFamilies in Schema.h character for character.
// OperationsSection walks kFamilies and keeps only the operations whose family compares equal, so
// a row with any other family text never reaches the reference page. Where the entry sits in
// kFamilies decides where its table appears, not this order.
constexpr std::string_view kLookup = "Lookup";
constexpr std::string_view kIssue = "Issue";
constexpr std::string_view kProject = "Project";
// This must stay exactly "Filter, profile and tag", the fourth entry of kFamilies. The filter,
// profile and tag rows below use it.
constexpr std::string_view kFilter = "Filter, profile and tag";

// These shared parameters are copied into the params vector of every row that names them. That
// vector's order is the order the parameters travel. Every row but mc_version starts with
// kUsername then kPassword, which is what the reference's sentence about credentials coming first
// relies on.
const Param kUsername{"username", kText, "user name of the account the call runs as"};
const Param kPassword{"password", kText, "password of that account"};
// The paged rows and several others take this parameter. Rows that call the same value something
// else, such as issueId in mc_issue_update, spell out their own Param instead, since the name is
// what the reference shows and what the row records.
const Param kIssueId{"issue_id", kInteger, "id of the issue"};
const Param kProjectId{"project_id", kInteger, "id of the project"};
// The page count starts at 1, as the description written into the reference says. It pairs with
// kPerPage in every paged row here, always in the order page_number, per_page after the other ids.
const Param kPageNumber{"page_number", kInteger, "number of the page to return, from 1"};
const Param kPerPage{"per_page", kInteger, "entries per page"};

// An enumeration of the service: the credentials in, a list of id and name out.
Operation Enumeration(std::string_view name, std::string_view what) {
  // The brace list fills name, family, summary, params and result. It leaves since and
  // last_page_repeats at their defaults, kOriginal and false. So every enumeration is listed as
  // part of the original interface, with no "Newer servers only" note and no repeating-page note.
  // All of them share the Lookup family, take only the credentials, and return an ObjectRef record
  // array, linked in the reference to the ObjectRef record's anchor.
  return {name, kLookup, what, {kUsername, kPassword}, Arr("ObjectRef")};
}

}  // namespace

// The vector is built once, on the first call, and a reference to that same function-local static
// is returned every time after. It stays valid until the program ends. OperationsSection walks it
// twice per family: once for the summary table and once for the per-operation sections.
const std::vector<Operation>& Operations() {
  // The row order is the declaration order, and the reference's "#" column is a row's 1-based
  // position in this whole list, counted before the family filter. For example, mc_version is 1,
  // the twelve enumerations are 2 to 13, and mc_enum_get is 14. mc_config_get_string is 58 and
  // mc_user_pref_get_pref is 60, so both appear in the Lookup table with those numbers even though
  // they sit after the filter rows. Inserting or moving a row renumbers every later operation.
  // None of these rows sets since or last_page_repeats, so each takes the defaults. Each name also
  // becomes a heading and its link anchor: Anchor keeps lowercase letters, digits, "_" and "-", so
  // mc_issue_get links as #mc_issue_get. Results named by Rec or Arr link to the record with that
  // class name, so the class text has to match a record's name for the link to land.
  static const std::vector<Operation> operations = {
      {"mc_version", kLookup, "The version text of the service.", {}, kText},
      Enumeration("mc_enum_status", "The issue statuses."),
      Enumeration("mc_enum_priorities", "The issue priorities."),
      Enumeration("mc_enum_severities", "The issue severities."),
      Enumeration("mc_enum_reproducibilities", "The values of an issue's reproducibility."),
      Enumeration("mc_enum_projections", "The values of an issue's projection."),
      Enumeration("mc_enum_etas", "The values of an issue's estimated time to fix (eta)."),
      Enumeration("mc_enum_resolutions", "The issue resolutions."),
      Enumeration("mc_enum_access_levels", "The access levels of accounts."),
      Enumeration("mc_enum_project_status", "The project statuses."),
      Enumeration("mc_enum_project_view_states", "The view states of projects."),
      Enumeration("mc_enum_view_states", "The view states of issues and notes."),
      Enumeration("mc_enum_custom_field_types", "The types of custom fields."),
      {"mc_enum_get", kLookup, "One enumeration, named by text, as the service's text form.",
       {kUsername, kPassword, {"enumeration", kText, "name of the enumeration"}}, kText},

      {"mc_issue_exists", kIssue, "Whether an issue exists.",
       {kUsername, kPassword, kIssueId}, kBoolean},
      {"mc_issue_get", kIssue,
       "One issue with its notes, attachments, relationships and the rest; null when the "
       "response carries none.",
       {kUsername, kPassword, kIssueId}, Rec("IssueData")},
      {"mc_issue_get_biggest_id", kIssue, "The highest issue id in a project.",
       {kUsername, kPassword, kProjectId}, kInteger},
      {"mc_issue_get_id_from_summary", kIssue, "The id of the issue with this summary.",
       {kUsername, kPassword, {"summary", kText, "summary of the issue"}}, kInteger},
      {"mc_issue_add", kIssue, "Adds an issue; returns its id.",
       {kUsername, kPassword, {"issue", Rec("IssueData"), "the new issue (only read)"}},
       kInteger},
      {"mc_issue_update", kIssue,
       "Changes an issue; the request carries the members the record holds as present.",
       {kUsername, kPassword, {"issueId", kInteger, "id of the issue to change"},
        {"issue", Rec("IssueData"), "the issue's new state (only read)"}},
       kBoolean},
      {"mc_issue_set_tags", kIssue, "Sets the tags of an issue.",
       {kUsername, kPassword, kIssueId, {"tags", Arr("TagData"), "the issue's tags (only read)"}},
       kBoolean},
      {"mc_issue_delete", kIssue, "Deletes an issue.", {kUsername, kPassword, kIssueId},
       kBoolean},
      {"mc_issue_note_add", kIssue, "Adds a note to an issue; returns the note's id.",
       {kUsername, kPassword, kIssueId, {"note", Rec("IssueNoteData"), "the new note (only read)"}},
       kInteger},
      {"mc_issue_note_delete", kIssue, "Deletes a note.",
       {kUsername, kPassword, {"issue_note_id", kInteger, "id of the note"}}, kBoolean},
      {"mc_issue_note_update", kIssue, "Changes a note, named by its own id.",
       {kUsername, kPassword, {"note", Rec("IssueNoteData"), "the note's new state (only read)"}},
       kBoolean},
      {"mc_issue_relationship_add", kIssue,
       "Links an issue to another; returns the relationship's id.",
       {kUsername, kPassword, kIssueId,
        {"relationship", Rec("RelationshipData"), "the new link (only read)"}},
       kInteger},
      {"mc_issue_relationship_delete", kIssue, "Removes a link between two issues.",
       {kUsername, kPassword, kIssueId, {"relationship_id", kInteger, "id of the relationship"}},
       kBoolean},
      {"mc_issue_attachment_add", kIssue, "Attaches a file to an issue; returns its id.",
       {kUsername, kPassword, kIssueId, {"name", kText, "file name"},
        {"file_type", kText, "content type of the file"}, {"content", kBytes, "the file's bytes"}},
       kInteger},
      {"mc_issue_attachment_delete", kIssue, "Deletes a file attached to an issue.",
       {kUsername, kPassword, {"issue_attachment_id", kInteger, "id of the attachment"}},
       kBoolean},
      {"mc_issue_attachment_get", kIssue, "The bytes of a file attached to an issue.",
       {kUsername, kPassword, {"issue_attachment_id", kInteger, "id of the attachment"}},
       kBytes},

      {"mc_project_add", kProject, "Adds a project; returns its id.",
       {kUsername, kPassword, {"project", Rec("ProjectData"), "the new project (only read)"}},
       kInteger},
      {"mc_project_delete", kProject, "Deletes a project.", {kUsername, kPassword, kProjectId},
       kBoolean},
      {"mc_project_update", kProject, "Changes a project.",
       {kUsername, kPassword, {"project_id", kInteger, "id of the project to change"},
        {"project", Rec("ProjectData"), "the project's new state (only read)"}},
       kBoolean},
      {"mc_project_get_id_from_name", kProject, "The id of the project with this name.",
       {kUsername, kPassword, {"project_name", kText, "name of the project"}}, kInteger},
      {"mc_project_get_issues", kProject, "One page of a project's issues, in full.",
       {kUsername, kPassword, kProjectId, kPageNumber, kPerPage}, Arr("IssueData")},
      {"mc_project_get_issue_headers", kProject,
       "One page of a project's issues, in their short form.",
       {kUsername, kPassword, kProjectId, kPageNumber, kPerPage}, Arr("IssueHeaderData")},
      {"mc_project_get_users", kProject, "The accounts with at least an access level in a project.",
       {kUsername, kPassword, kProjectId, {"access", kInteger, "the lowest access level"}},
       Arr("AccountData")},
      {"mc_projects_get_user_accessible", kProject,
       "The projects the account can see, each with its subprojects.", {kUsername, kPassword},
       Arr("ProjectData")},
      {"mc_project_get_categories", kProject, "The category names of a project.",
       {kUsername, kPassword, kProjectId}, kTexts},
      {"mc_project_add_category", kProject, "Adds a category to a project.",
       {kUsername, kPassword, kProjectId, {"p_category_name", kText, "name of the category"}},
       kInteger},
      {"mc_project_delete_category", kProject, "Deletes a category of a project.",
       {kUsername, kPassword, kProjectId, {"p_category_name", kText, "name of the category"}},
       kInteger},
      {"mc_project_rename_category_by_name", kProject,
       "Renames a category of a project and sets who it is assigned to.",
       {kUsername, kPassword, kProjectId, {"p_category_name", kText, "current name"},
        {"p_category_name_new", kText, "new name"},
        {"p_assigned_to", kInteger, "id of the account the category is assigned to"}},
       kInteger},
      {"mc_project_get_versions", kProject, "All versions of a project.",
       {kUsername, kPassword, kProjectId}, Arr("ProjectVersionData")},
      {"mc_project_version_add", kProject,
       "Adds a version to the project its record names; returns its id.",
       {kUsername, kPassword, {"version", Rec("ProjectVersionData"), "the new version (only read)"}},
       kInteger},
      {"mc_project_version_update", kProject, "Changes a version.",
       {kUsername, kPassword, {"version_id", kInteger, "id of the version to change"},
        {"version", Rec("ProjectVersionData"), "the version's new state (only read)"}},
       kBoolean},
      {"mc_project_version_delete", kProject, "Deletes a version.",
       {kUsername, kPassword, {"version_id", kInteger, "id of the version"}}, kBoolean},
      {"mc_project_get_released_versions", kProject, "The released versions of a project.",
       {kUsername, kPassword, kProjectId}, Arr("ProjectVersionData")},
      {"mc_project_get_unreleased_versions", kProject, "The versions of a project not yet released.",
       {kUsername, kPassword, kProjectId}, Arr("ProjectVersionData")},
      {"mc_project_get_attachments", kProject, "The documents attached to a project.",
       {kUsername, kPassword, kProjectId}, Arr("ProjectAttachmentData")},
      {"mc_project_get_custom_fields", kProject, "The custom fields of a project.",
       {kUsername, kPassword, kProjectId}, Arr("CustomFieldDefinitionData")},
      {"mc_project_attachment_get", kProject, "The bytes of a document attached to a project.",
       {kUsername, kPassword, {"project_attachment_id", kInteger, "id of the document"}}, kBytes},
      {"mc_project_attachment_add", kProject, "Attaches a document to a project; returns its id.",
       {kUsername, kPassword, kProjectId, {"name", kText, "file name"},
        {"title", kText, "title of the document"}, {"description", kText, "what it is"},
        {"file_type", kText, "content type of the file"}, {"content", kBytes, "the file's bytes"}},
       kInteger},
      {"mc_project_attachment_delete", kProject, "Deletes a document attached to a project.",
       {kUsername, kPassword, {"project_attachment_id", kInteger, "id of the document"}},
       kBoolean},
      {"mc_project_get_all_subprojects", kProject, "The ids of all projects below a project, as texts.",
       {kUsername, kPassword, kProjectId}, kTexts},

      {"mc_filter_get", kFilter, "The filters stored for a project.",
       {kUsername, kPassword, kProjectId}, Arr("FilterData")},
      {"mc_filter_get_issues", kFilter, "One page of the issues a stored filter selects, in full.",
       {kUsername, kPassword, kProjectId, {"filter_id", kInteger, "id of the filter"}, kPageNumber,
        kPerPage},
       Arr("IssueData")},
      {"mc_filter_get_issue_headers", kFilter,
       "One page of the issues a stored filter selects, in their short form.",
       {kUsername, kPassword, kProjectId, {"filter_id", kInteger, "id of the filter"}, kPageNumber,
        kPerPage},
       Arr("IssueHeaderData")},

      {"mc_config_get_string", kLookup, "A configuration value of the service, as text.",
       {kUsername, kPassword, {"config_var", kText, "name of the configuration value"}}, kText},
      {"mc_issue_checkin", kIssue, "Records a source check-in against an issue.",
       {kUsername, kPassword, kIssueId, {"comment", kText, "text of the check-in"},
        {"fixed", kBoolean, "whether the check-in fixes the issue"}},
       kBoolean},
      {"mc_user_pref_get_pref", kLookup, "A preference of the account in a project, as text.",
       {kUsername, kPassword, kProjectId, {"pref_name", kText, "name of the preference"}}, kText},

      {"mc_user_profiles_get_all", kFilter,
       "One page of the profiles the account can use, with the count of all; null when the "
       "response carries none.",
       {kUsername, kPassword, kPageNumber, kPerPage}, Rec("ProfileDataSearchResult")},
      {"mc_tag_get_all", kFilter,
       "One page of all tags, with the count of all; null when the response carries none.",
       {kUsername, kPassword, kPageNumber, kPerPage}, Rec("TagDataSearchResult")},
      {"mc_tag_add", kFilter, "Adds a tag; returns its id.",
       {kUsername, kPassword, {"tag", Rec("TagData"), "the new tag (only read)"}}, kInteger},
      {"mc_tag_delete", kFilter, "Deletes a tag.",
       {kUsername, kPassword, {"tag_id", kInteger, "id of the tag"}}, kBoolean},
  };
  // Callers get the same object on every call. The summary, params and other views are
  // string_views into literals, so they stay valid as long as the table does.
  return operations;
}

}  // namespace codegen
