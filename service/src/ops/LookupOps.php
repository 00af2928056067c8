<?php
declare(strict_types=1);

/** Version, enumerations, configuration values and user preferences. */
final class LookupOps extends Operations
{
    public const VERSION = '1.2.19';

    /** Configuration values that callers may read. */
    private const CONFIG = [
        'window_title' => 'Trackdesk Demo Tracker',
        'default_language' => 'english',
        'default_timezone' => 'UTC',
        'short_date_format' => 'Y-m-d',
        'normal_date_format' => 'Y-m-d H:i',
        'complete_date_format' => 'Y-m-d H:i T',
        'webmaster_email' => 'webmaster@trackdesk.invalid',
        'from_email' => 'noreply@trackdesk.invalid',
        'issue_resolved_status_threshold' => '80',
        'issue_closed_status_threshold' => '90',
        'issue_readonly_status_threshold' => '80',
        'default_issue_view_state' => '10',
        'allow_file_upload' => '1',
        'max_file_size' => '5000000',
        'csv_separator' => ',',
    ];

    /** Preference defaults; a user's own settings in user_prefs take precedence. */
    private const PREFS = [
        'default_profile' => '0',
        'default_project' => '0',
        'refresh_delay' => '30',
        'redirect_delay' => '2',
        'note_order' => 'ASC',
        'notify_on_new' => '1',
        'notify_on_assigned' => '1',
        'notify_on_status' => '0',
        'notify_note_limit' => '0',
        'language' => 'english',
        'timezone' => 'UTC',
    ];

    public function mc_version(): string
    {
        return self::VERSION;
    }

    public function enumeration(string $operation): array
    {
        $list = Enums::OPERATIONS[$operation];
        return array_map(fn (int $v) => $this->records->ref($list, $v), array_keys(Enums::LISTS[$list]));
    }

    public function mc_enum_get($enumeration): string
    {
        $text = Enums::asText(Input::text($enumeration));
        if ($text === null) {
            throw Fault::notFound('Enumeration', Input::text($enumeration));
        }
        return $text;
    }

    public function mc_config_get_string($config_var): string
    {
        $name = Input::text($config_var);
        if (!array_key_exists($name, self::CONFIG)) {
            throw Fault::client(sprintf("Config option '%s' does not exist.", $name));
        }
        return self::CONFIG[$name];
    }

    public function mc_user_pref_get_pref($project_id, $pref_name): string
    {
        $projectId = Input::int($project_id);
        if ($projectId !== 0) {
            $this->requireProject($projectId);
        }
        $name = Input::text($pref_name);
        if (!array_key_exists($name, self::PREFS)) {
            throw Fault::client(sprintf("Preference '%s' does not exist.", $name));
        }
        $value = $this->db->value(
            'SELECT value FROM user_prefs WHERE user_id = ? AND name = ? AND project_id IN (?, 0)
              ORDER BY project_id DESC LIMIT 1',
            [$this->ctx->userId(), $name, $projectId]
        );
        return $value === null ? self::PREFS[$name] : (string)$value;
    }
}
