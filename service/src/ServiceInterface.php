<?php
declare(strict_types=1);

/**
 * The MantisConnect interface in one place: the record types with their
 * members in declaration order, the SOAP-encoded array types, and the
 * operations in position order with their parameters and result types.
 *
 * Two editions are served: the newer one (72 operations, 42 types: the
 * older 64 operations and 33 types unchanged, then the additions) and the
 * older one alone, for trying clients against an older server.
 *
 * Type names: "long", "integer", "byte", "string", "boolean", "dateTime",
 * "base64Binary" are XML Schema types; anything else names a record or
 * array of the service namespace.
 */
final class ServiceInterface
{
    public const NS = 'http://localhost/mantisconnect';
    public const ENDPOINT_PATH = '/demo/api/soap/mantisconnect.php';
    public const SOAP_ACTION_BASE = 'http://localhost/demo/api/soap/mantisconnect.php/';
    public const XSD_TYPES = ['long', 'integer', 'byte', 'string', 'boolean', 'dateTime', 'base64Binary'];

    public const NEWER = 'newer';
    public const OLDER = 'older';

    /** The edition a server process serves: "older" when TRACKDESK_INTERFACE says so. */
    public static function edition(): string
    {
        return getenv('TRACKDESK_INTERFACE') === self::OLDER ? self::OLDER : self::NEWER;
    }

    /** @return array<string, array<string, string>> record name => member => type */
    public static function records(string $edition = self::NEWER): array
    {
        $older = [
            'ObjectRef' => ['id' => 'long', 'name' => 'string'],
            'AccountData' => ['id' => 'long', 'name' => 'string', 'real_name' => 'string', 'email' => 'string'],
            'IssueData' => [
                'id' => 'long', 'view_state' => 'ObjectRef', 'last_updated' => 'dateTime',
                'project' => 'ObjectRef', 'category' => 'string', 'priority' => 'ObjectRef',
                'severity' => 'ObjectRef', 'status' => 'ObjectRef', 'reporter' => 'AccountData',
                'summary' => 'string', 'version' => 'string', 'build' => 'string',
                'platform' => 'string', 'os' => 'string', 'os_build' => 'string',
                'reproducibility' => 'ObjectRef', 'date_submitted' => 'dateTime',
                'sponsorship_total' => 'long', 'handler' => 'AccountData', 'projection' => 'ObjectRef',
                'eta' => 'ObjectRef', 'resolution' => 'ObjectRef', 'fixed_in_version' => 'string',
                'target_version' => 'string', 'description' => 'string',
                'steps_to_reproduce' => 'string', 'additional_information' => 'string',
                'attachments' => 'AttachmentDataArray', 'relationships' => 'RelationshipDataArray',
                'notes' => 'IssueNoteDataArray', 'custom_fields' => 'CustomFieldValueForIssueDataArray',
                'due_date' => 'dateTime', 'monitors' => 'AccountDataArray', 'sticky' => 'boolean',
                'tags' => 'ObjectRefArray',
            ],
            'IssueNoteData' => [
                'id' => 'long', 'reporter' => 'AccountData', 'text' => 'string', 'view_state' => 'ObjectRef',
                'date_submitted' => 'dateTime', 'last_modified' => 'dateTime', 'time_tracking' => 'long',
                'note_type' => 'long', 'note_attr' => 'string',
            ],
            'AttachmentData' => [
                'id' => 'long', 'filename' => 'string', 'size' => 'long', 'content_type' => 'string',
                'date_submitted' => 'dateTime', 'download_url' => 'string', 'user_id' => 'long',
            ],
            'RelationshipData' => ['id' => 'long', 'type' => 'ObjectRef', 'target_id' => 'long'],
            'CustomFieldValueForIssueData' => ['field' => 'ObjectRef', 'value' => 'string'],
            'IssueHeaderData' => [
                'id' => 'long', 'view_state' => 'long', 'last_updated' => 'dateTime', 'project' => 'long',
                'category' => 'string', 'priority' => 'long', 'severity' => 'long', 'status' => 'long',
                'reporter' => 'long', 'summary' => 'string', 'handler' => 'long', 'resolution' => 'long',
                'attachments_count' => 'long', 'notes_count' => 'long',
            ],
            'ProjectData' => [
                'id' => 'long', 'name' => 'string', 'status' => 'ObjectRef', 'enabled' => 'boolean',
                'view_state' => 'ObjectRef', 'access_min' => 'ObjectRef', 'file_path' => 'string',
                'description' => 'string', 'subprojects' => 'ProjectDataArray', 'inherit_global' => 'boolean',
            ],
            'ProjectVersionData' => [
                'id' => 'long', 'name' => 'string', 'project_id' => 'long', 'date_order' => 'dateTime',
                'description' => 'string', 'released' => 'boolean', 'obsolete' => 'boolean',
            ],
            'ProjectAttachmentData' => [
                'id' => 'long', 'filename' => 'string', 'title' => 'string', 'description' => 'string',
                'size' => 'long', 'content_type' => 'string', 'date_submitted' => 'dateTime',
                'download_url' => 'string', 'user_id' => 'long',
            ],
            'CustomFieldDefinitionData' => [
                'field' => 'ObjectRef', 'type' => 'long', 'possible_values' => 'string',
                'default_value' => 'string', 'valid_regexp' => 'string', 'access_level_r' => 'long',
                'access_level_rw' => 'long', 'length_min' => 'long', 'length_max' => 'long',
                'advanced' => 'boolean', 'display_report' => 'boolean', 'display_update' => 'boolean',
                'display_resolved' => 'boolean', 'display_closed' => 'boolean', 'require_report' => 'boolean',
                'require_update' => 'boolean', 'require_resolved' => 'boolean', 'require_closed' => 'boolean',
            ],
            'FilterData' => [
                'id' => 'long', 'owner' => 'AccountData', 'project_id' => 'long', 'is_public' => 'boolean',
                'name' => 'string', 'filter_string' => 'string', 'url' => 'string',
            ],
            'ProfileData' => [
                'id' => 'long', 'user_id' => 'AccountData', 'platform' => 'string', 'os' => 'string',
                'os_build' => 'string', 'description' => 'string',
            ],
            'TagData' => [
                'id' => 'long', 'user_id' => 'AccountData', 'name' => 'string', 'description' => 'string',
                'date_created' => 'dateTime', 'date_updated' => 'dateTime',
            ],
            'ProfileDataSearchResult' => ['results' => 'ProfileDataArray', 'total_results' => 'long'],
            'TagDataSearchResult' => ['results' => 'TagDataArray', 'total_results' => 'long'],
        ];
        if ($edition === self::OLDER) {
            return $older;
        }
        $dates = [];
        foreach (['start', 'end', 'last_update_start', 'last_update_end'] as $range) {
            foreach (['day', 'month', 'year'] as $part) {
                $dates[$range . '_' . $part] = 'integer';
            }
        }
        // The newer edition's additions declare their numbers as xsd:integer, as newer servers do.
        return $older + [
            'UserData' => ['account_data' => 'AccountData', 'access_level' => 'integer', 'timezone' => 'string'],
            'HistoryData' => [
                'date' => 'integer', 'userid' => 'integer', 'username' => 'string', 'field' => 'string',
                'type' => 'integer', 'old_value' => 'string', 'new_value' => 'string',
            ],
            'FilterSearchData' => [
                'project_id' => 'IntegerArray', 'search' => 'string', 'category' => 'StringArray',
                'severity_id' => 'IntegerArray', 'status_id' => 'IntegerArray', 'priority_id' => 'IntegerArray',
                'reporter_id' => 'IntegerArray', 'handler_id' => 'IntegerArray', 'note_user_id' => 'IntegerArray',
                'resolution_id' => 'IntegerArray', 'product_version' => 'StringArray',
                'user_monitor_id' => 'IntegerArray', 'hide_status_id' => 'IntegerArray', 'sort' => 'string',
                'sort_direction' => 'string', 'sticky' => 'boolean', 'view_state_id' => 'IntegerArray',
                'fixed_in_version' => 'StringArray', 'target_version' => 'StringArray', 'platform' => 'StringArray',
                'os' => 'StringArray', 'os_build' => 'StringArray',
            ] + $dates + [
                'tag_string' => 'StringArray', 'tag_select' => 'IntegerArray',
                'custom_fields' => 'FilterCustomFieldArray',
            ],
            'FilterCustomField' => ['field' => 'ObjectRef', 'value' => 'StringArray'],
            'CustomFieldLinkForProjectData' => ['field' => 'ObjectRef', 'sequence' => 'byte'],
        ];
    }

    /** Records whose members are all required (every other record's members are optional). */
    public const REQUIRED_MEMBER_RECORDS = ['IssueHeaderData', 'HistoryData', 'FilterCustomField'];

    /** @return array<string, string> array type => element type */
    public static function arrays(string $edition = self::NEWER): array
    {
        $older = [
            'ObjectRefArray' => 'ObjectRef',
            'AccountDataArray' => 'AccountData',
            'AttachmentDataArray' => 'AttachmentData',
            'RelationshipDataArray' => 'RelationshipData',
            'IssueNoteDataArray' => 'IssueNoteData',
            'CustomFieldValueForIssueDataArray' => 'CustomFieldValueForIssueData',
            'IssueDataArray' => 'IssueData',
            'IssueHeaderDataArray' => 'IssueHeaderData',
            'ProjectDataArray' => 'ProjectData',
            'ProjectVersionDataArray' => 'ProjectVersionData',
            'ProjectAttachmentDataArray' => 'ProjectAttachmentData',
            'CustomFieldDefinitionDataArray' => 'CustomFieldDefinitionData',
            'FilterDataArray' => 'FilterData',
            'TagDataArray' => 'TagData',
            'ProfileDataArray' => 'ProfileData',
            'StringArray' => 'string',
        ];
        if ($edition === self::OLDER) {
            return $older;
        }
        return $older + [
            'IntegerArray' => 'integer',
            'HistoryDataArray' => 'HistoryData',
            'FilterCustomFieldArray' => 'FilterCustomField',
            'CustomFieldLinkForProjectDataArray' => 'CustomFieldLinkForProjectData',
        ];
    }

    /**
     * The operations in position order: the 64 of the older edition, then
     * the 8 that the newer one adds.
     * @return array<string, array{0: array<string, string>, 1: string}> name => [params, result]
     */
    public static function operations(string $edition = self::NEWER): array
    {
        $c = ['username' => 'string', 'password' => 'string'];
        $ops = ['mc_version' => [[], 'string']];
        foreach (['status', 'priorities', 'severities', 'reproducibilities', 'projections', 'etas',
                  'resolutions', 'access_levels', 'project_status', 'project_view_states',
                  'view_states', 'custom_field_types'] as $enum) {
            $ops['mc_enum_' . $enum] = [$c, 'ObjectRefArray'];
        }
        $ops += [
            'mc_enum_get' => [$c + ['enumeration' => 'string'], 'string'],
            'mc_issue_exists' => [$c + ['issue_id' => 'long'], 'boolean'],
            'mc_issue_get' => [$c + ['issue_id' => 'long'], 'IssueData'],
            'mc_issue_get_biggest_id' => [$c + ['project_id' => 'long'], 'long'],
            'mc_issue_get_id_from_summary' => [$c + ['summary' => 'string'], 'long'],
            'mc_issue_add' => [$c + ['issue' => 'IssueData'], 'long'],
            'mc_issue_update' => [$c + ['issueId' => 'long', 'issue' => 'IssueData'], 'boolean'],
            'mc_issue_set_tags' => [$c + ['issue_id' => 'long', 'tags' => 'TagDataArray'], 'boolean'],
            'mc_issue_delete' => [$c + ['issue_id' => 'long'], 'boolean'],
            'mc_issue_note_add' => [$c + ['issue_id' => 'long', 'note' => 'IssueNoteData'], 'long'],
            'mc_issue_note_delete' => [$c + ['issue_note_id' => 'long'], 'boolean'],
            'mc_issue_note_update' => [$c + ['note' => 'IssueNoteData'], 'boolean'],
            'mc_issue_relationship_add' => [$c + ['issue_id' => 'long', 'relationship' => 'RelationshipData'], 'long'],
            'mc_issue_relationship_delete' => [$c + ['issue_id' => 'long', 'relationship_id' => 'long'], 'boolean'],
            'mc_issue_attachment_add' => [$c + ['issue_id' => 'long', 'name' => 'string', 'file_type' => 'string',
                                                'content' => 'base64Binary'], 'long'],
            'mc_issue_attachment_delete' => [$c + ['issue_attachment_id' => 'long'], 'boolean'],
            'mc_issue_attachment_get' => [$c + ['issue_attachment_id' => 'long'], 'base64Binary'],
            'mc_project_add' => [$c + ['project' => 'ProjectData'], 'long'],
            'mc_project_delete' => [$c + ['project_id' => 'long'], 'boolean'],
            'mc_project_update' => [$c + ['project_id' => 'long', 'project' => 'ProjectData'], 'boolean'],
            'mc_project_get_id_from_name' => [$c + ['project_name' => 'string'], 'long'],
            'mc_project_get_issues' => [$c + ['project_id' => 'long', 'page_number' => 'long', 'per_page' => 'long'],
                                        'IssueDataArray'],
            'mc_project_get_issue_headers' => [$c + ['project_id' => 'long', 'page_number' => 'long',
                                                     'per_page' => 'long'], 'IssueHeaderDataArray'],
            'mc_project_get_users' => [$c + ['project_id' => 'long', 'access' => 'long'], 'AccountDataArray'],
            'mc_projects_get_user_accessible' => [$c, 'ProjectDataArray'],
            'mc_project_get_categories' => [$c + ['project_id' => 'long'], 'StringArray'],
            'mc_project_add_category' => [$c + ['project_id' => 'long', 'p_category_name' => 'string'], 'long'],
            'mc_project_delete_category' => [$c + ['project_id' => 'long', 'p_category_name' => 'string'], 'long'],
            'mc_project_rename_category_by_name' => [$c + ['project_id' => 'long', 'p_category_name' => 'string',
                                                           'p_category_name_new' => 'string',
                                                           'p_assigned_to' => 'long'], 'long'],
            'mc_project_get_versions' => [$c + ['project_id' => 'long'], 'ProjectVersionDataArray'],
            'mc_project_version_add' => [$c + ['version' => 'ProjectVersionData'], 'long'],
            'mc_project_version_update' => [$c + ['version_id' => 'long', 'version' => 'ProjectVersionData'], 'boolean'],
            'mc_project_version_delete' => [$c + ['version_id' => 'long'], 'boolean'],
            'mc_project_get_released_versions' => [$c + ['project_id' => 'long'], 'ProjectVersionDataArray'],
            'mc_project_get_unreleased_versions' => [$c + ['project_id' => 'long'], 'ProjectVersionDataArray'],
            'mc_project_get_attachments' => [$c + ['project_id' => 'long'], 'ProjectAttachmentDataArray'],
            'mc_project_get_custom_fields' => [$c + ['project_id' => 'long'], 'CustomFieldDefinitionDataArray'],
            'mc_project_attachment_get' => [$c + ['project_attachment_id' => 'long'], 'base64Binary'],
            'mc_project_attachment_add' => [$c + ['project_id' => 'long', 'name' => 'string', 'title' => 'string',
                                                  'description' => 'string', 'file_type' => 'string',
                                                  'content' => 'base64Binary'], 'long'],
            'mc_project_attachment_delete' => [$c + ['project_attachment_id' => 'long'], 'boolean'],
            'mc_project_get_all_subprojects' => [$c + ['project_id' => 'long'], 'StringArray'],
            'mc_filter_get' => [$c + ['project_id' => 'long'], 'FilterDataArray'],
            'mc_filter_get_issues' => [$c + ['project_id' => 'long', 'filter_id' => 'long', 'page_number' => 'long',
                                             'per_page' => 'long'], 'IssueDataArray'],
            'mc_filter_get_issue_headers' => [$c + ['project_id' => 'long', 'filter_id' => 'long',
                                                    'page_number' => 'long', 'per_page' => 'long'],
                                              'IssueHeaderDataArray'],
            'mc_config_get_string' => [$c + ['config_var' => 'string'], 'string'],
            'mc_issue_checkin' => [$c + ['issue_id' => 'long', 'comment' => 'string', 'fixed' => 'boolean'], 'boolean'],
            'mc_user_pref_get_pref' => [$c + ['project_id' => 'long', 'pref_name' => 'string'], 'string'],
            'mc_user_profiles_get_all' => [$c + ['page_number' => 'long', 'per_page' => 'long'],
                                           'ProfileDataSearchResult'],
            'mc_tag_get_all' => [$c + ['page_number' => 'long', 'per_page' => 'long'], 'TagDataSearchResult'],
            'mc_tag_add' => [$c + ['tag' => 'TagData'], 'long'],
            'mc_tag_delete' => [$c + ['tag_id' => 'long'], 'boolean'],
        ];
        if ($edition === self::OLDER) {
            return $ops;
        }
        $search = $c + ['filter' => 'FilterSearchData', 'page_number' => 'integer', 'per_page' => 'integer'];
        return $ops + [
            'mc_login' => [$c, 'UserData'],
            'mc_issues_get' => [$c + ['issue_ids' => 'IntegerArray'], 'IssueDataArray'],
            'mc_issues_get_header' => [$c + ['issue_ids' => 'IntegerArray'], 'IssueHeaderDataArray'],
            'mc_issue_get_history' => [$c + ['issue_id' => 'integer'], 'HistoryDataArray'],
            'mc_project_get_issues_for_user' => [$c + ['project_id' => 'integer', 'filter_type' => 'string',
                                                       'target_user' => 'AccountData', 'page_number' => 'integer',
                                                       'per_page' => 'integer'], 'IssueDataArray'],
            'mc_filter_search_issues' => [$search, 'IssueDataArray'],
            'mc_filter_search_issue_headers' => [$search, 'IssueHeaderDataArray'],
            'mc_filter_search_issue_ids' => [$search, 'IntegerArray'],
        ];
    }
}
