<?php
declare(strict_types=1);

/** The tracker's enumerations: value => label, in the order they are listed. */
final class Enums
{
    public const LISTS = [
        'status' => [10 => 'new', 20 => 'feedback', 30 => 'acknowledged', 40 => 'confirmed',
                     50 => 'assigned', 80 => 'resolved', 90 => 'closed'],
        'priority' => [10 => 'none', 20 => 'low', 30 => 'normal', 40 => 'high', 50 => 'urgent',
                       60 => 'immediate'],
        'severity' => [10 => 'feature', 20 => 'trivial', 30 => 'text', 40 => 'tweak', 50 => 'minor',
                       60 => 'major', 70 => 'crash', 80 => 'block'],
        'reproducibility' => [10 => 'always', 30 => 'sometimes', 50 => 'random', 70 => 'have not tried',
                              90 => 'unable to reproduce', 100 => 'N/A'],
        'projection' => [10 => 'none', 30 => 'tweak', 50 => 'minor fix', 70 => 'major rework',
                         90 => 'redesign'],
        'eta' => [10 => 'none', 20 => '< 1 day', 30 => '2-3 days', 40 => '< 1 week', 50 => '< 1 month',
                  60 => '> 1 month'],
        'resolution' => [10 => 'open', 20 => 'fixed', 30 => 'reopened', 40 => 'unable to reproduce',
                         50 => 'not fixable', 60 => 'duplicate', 70 => 'no change required',
                         80 => 'suspended', 90 => "won't fix"],
        'access_levels' => [10 => 'viewer', 25 => 'reporter', 40 => 'updater', 55 => 'developer',
                            70 => 'manager', 90 => 'administrator'],
        'project_status' => [10 => 'development', 30 => 'release', 50 => 'stable', 70 => 'obsolete'],
        'project_view_state' => [10 => 'public', 50 => 'private'],
        'view_state' => [10 => 'public', 50 => 'private'],
        'custom_field_type' => [0 => 'String', 1 => 'Numeric', 2 => 'Float', 3 => 'Enumeration',
                                4 => 'E-mail', 5 => 'Checkbox', 6 => 'List', 7 => 'Multiselection list',
                                8 => 'Date', 9 => 'Radio', 10 => 'Textarea'],
        'relationship' => [0 => 'duplicate of', 1 => 'related to', 2 => 'parent of', 3 => 'child of',
                           4 => 'has duplicate'],
    ];

    /** Which list each mc_enum_* operation returns. */
    public const OPERATIONS = [
        'mc_enum_status' => 'status',
        'mc_enum_priorities' => 'priority',
        'mc_enum_severities' => 'severity',
        'mc_enum_reproducibilities' => 'reproducibility',
        'mc_enum_projections' => 'projection',
        'mc_enum_etas' => 'eta',
        'mc_enum_resolutions' => 'resolution',
        'mc_enum_access_levels' => 'access_levels',
        'mc_enum_project_status' => 'project_status',
        'mc_enum_project_view_states' => 'project_view_state',
        'mc_enum_view_states' => 'view_state',
        'mc_enum_custom_field_types' => 'custom_field_type',
    ];

    /** Relationship type as seen from the other end. */
    public const RELATIONSHIP_REVERSE = [0 => 4, 1 => 1, 2 => 3, 3 => 2, 4 => 0];

    public const ACCESS_VIEWER = 10;
    public const ACCESS_REPORTER = 25;
    public const ACCESS_UPDATER = 40;
    public const ACCESS_DEVELOPER = 55;
    public const ACCESS_MANAGER = 70;
    public const ACCESS_ADMINISTRATOR = 90;

    public static function label(string $list, int $value): string
    {
        return self::LISTS[$list][$value] ?? ('@' . $value . '@');
    }

    /** "10:new,20:feedback,..." for an enumeration name; null when unknown. */
    public static function asText(string $name): ?string
    {
        $key = self::canonicalName($name);
        if ($key === null) {
            return null;
        }
        $parts = [];
        foreach (self::LISTS[$key] as $value => $label) {
            $parts[] = $value . ':' . $label;
        }
        return implode(',', $parts);
    }

    /** Accepts the list names plus a few common spellings ("statuses", "priorities", ...). */
    private static function canonicalName(string $name): ?string
    {
        $name = strtolower(trim($name));
        $aliases = [
            'statuses' => 'status', 'priorities' => 'priority', 'severities' => 'severity',
            'reproducibilities' => 'reproducibility', 'projections' => 'projection', 'etas' => 'eta',
            'resolutions' => 'resolution', 'access_level' => 'access_levels',
            'project_view_states' => 'project_view_state', 'view_states' => 'view_state',
            'custom_field_types' => 'custom_field_type', 'relationships' => 'relationship',
        ];
        $name = $aliases[$name] ?? $name;
        return isset(self::LISTS[$name]) ? $name : null;
    }
}
