<?php
declare(strict_types=1);

/**
 * Builds the response records from database rows.
 *
 * Every call returns freshly made objects: PHP's encoder writes an object
 * that occurs twice in one response as a shared reference (id/href), so
 * records are never reused between members. Optional members that have no
 * value (no handler, no due date) are left off the object, which makes
 * PHP omit the element.
 */
final class Records
{
    /** @var array<int, array<string, mixed>|null> */
    private array $users = [];
    /** @var array<int, string> project id => name */
    private array $projectNames = [];

    public function __construct(private readonly Context $ctx)
    {
    }

    public function ref(string $list, int $value): stdClass
    {
        return (object)['id' => $value, 'name' => Enums::label($list, $value)];
    }

    public function account(int $userId): ?stdClass
    {
        $row = $this->userRow($userId);
        if ($row === null) {
            return null;
        }
        return (object)[
            'id' => (int)$row['id'],
            'name' => $row['username'],
            'real_name' => $row['real_name'],
            'email' => $row['email'],
        ];
    }

    public function projectRef(int $projectId): stdClass
    {
        $this->projectNames[$projectId] ??= (string)$this->ctx->db->value('SELECT name FROM projects WHERE id = ?', [$projectId]);
        return (object)['id' => $projectId, 'name' => $this->projectNames[$projectId]];
    }

    public function issue(array $row): stdClass
    {
        $id = (int)$row['id'];
        $issue = (object)[
            'id' => $id,
            'view_state' => $this->ref('view_state', (int)$row['view_state']),
            'last_updated' => $row['last_updated'],
            'project' => $this->projectRef((int)$row['project_id']),
            'category' => $row['category'],
            'priority' => $this->ref('priority', (int)$row['priority']),
            'severity' => $this->ref('severity', (int)$row['severity']),
            'status' => $this->ref('status', (int)$row['status']),
            'summary' => $row['summary'],
            'version' => $row['version'],
            'build' => $row['build'],
            'platform' => $row['platform'],
            'os' => $row['os'],
            'os_build' => $row['os_build'],
            'reproducibility' => $this->ref('reproducibility', (int)$row['reproducibility']),
            'date_submitted' => $row['date_submitted'],
            'sponsorship_total' => (int)$row['sponsorship_total'],
            'projection' => $this->ref('projection', (int)$row['projection']),
            'eta' => $this->ref('eta', (int)$row['eta']),
            'resolution' => $this->ref('resolution', (int)$row['resolution']),
            'fixed_in_version' => $row['fixed_in_version'],
            'target_version' => $row['target_version'],
            'description' => $row['description'],
            'steps_to_reproduce' => $row['steps_to_reproduce'],
            'additional_information' => $row['additional_information'],
            'attachments' => $this->issueAttachments($id),
            'relationships' => $this->relationships($id),
            'notes' => $this->notes($id),
            'custom_fields' => $this->customFieldValues($id, (int)$row['project_id']),
            'monitors' => $this->monitors($id),
            'sticky' => (bool)$row['sticky'],
            'tags' => $this->issueTags($id),
        ];
        $reporter = $this->account((int)$row['reporter_id']);
        if ($reporter !== null) {
            $issue->reporter = $reporter;
        }
        $handler = $this->account((int)$row['handler_id']);
        if ($handler !== null) {
            $issue->handler = $handler;
        }
        if ($row['due_date'] !== null) {
            $issue->due_date = $row['due_date'];
        }
        return $issue;
    }

    /**
     * The short form; every member is required, so every one is set. The
     * counts come from the row when its query computed them.
     */
    public function issueHeader(array $row): stdClass
    {
        $id = (int)$row['id'];
        $db = $this->ctx->db;
        return (object)[
            'id' => $id,
            'view_state' => (int)$row['view_state'],
            'last_updated' => $row['last_updated'],
            'project' => (int)$row['project_id'],
            'category' => $row['category'],
            'priority' => (int)$row['priority'],
            'severity' => (int)$row['severity'],
            'status' => (int)$row['status'],
            'reporter' => (int)$row['reporter_id'],
            'summary' => $row['summary'],
            'handler' => (int)$row['handler_id'],
            'resolution' => (int)$row['resolution'],
            'attachments_count' => (int)($row['attachments_count']
                ?? $db->value('SELECT COUNT(*) FROM issue_files WHERE issue_id = ?', [$id])),
            'notes_count' => (int)($row['notes_count'] ?? $db->value('SELECT COUNT(*) FROM notes WHERE issue_id = ?', [$id])),
        ];
    }

    /** One event of an issue's change log; every member is required. */
    public function history(array $row): stdClass
    {
        return (object)[
            'date' => (int)$row['date'],
            'userid' => (int)$row['user_id'],
            'username' => (string)($this->userRow((int)$row['user_id'])['username'] ?? ''),
            'field' => $row['field'],
            'type' => (int)$row['type'],
            'old_value' => $row['old_value'],
            'new_value' => $row['new_value'],
        ];
    }

    /** Who an account is: its record, its global access level and its time zone. */
    public function userData(int $userId, int $accessLevel, string $timezone): stdClass
    {
        $account = $this->account($userId);
        if ($account !== null && $account->real_name === '') {
            unset($account->real_name);
        }
        $data = (object)['access_level' => $accessLevel, 'timezone' => $timezone];
        if ($account !== null) {
            $data->account_data = $account;
        }
        return $data;
    }

    public function note(array $row): stdClass
    {
        $note = (object)[
            'id' => (int)$row['id'],
            'text' => $row['text'],
            'view_state' => $this->ref('view_state', (int)$row['view_state']),
            'date_submitted' => $row['date_submitted'],
            'last_modified' => $row['last_modified'],
            'time_tracking' => (int)$row['time_tracking'],
            'note_type' => (int)$row['note_type'],
            'note_attr' => $row['note_attr'],
        ];
        $reporter = $this->account((int)$row['reporter_id']);
        if ($reporter !== null) {
            $note->reporter = $reporter;
        }
        return $note;
    }

    /** @return list<stdClass> */
    public function notes(int $issueId): array
    {
        $rows = $this->ctx->db->all(
            'SELECT * FROM notes WHERE issue_id = ? ORDER BY date_submitted, id', [$issueId]
        );
        return array_map(fn (array $r) => $this->note($r), $rows);
    }

    /** @return list<stdClass> */
    public function issueAttachments(int $issueId): array
    {
        $rows = $this->ctx->db->all(
            'SELECT id, filename, size, content_type, date_submitted, user_id
               FROM issue_files WHERE issue_id = ? ORDER BY id', [$issueId]
        );
        return array_map(fn (array $r) => (object)[
            'id' => (int)$r['id'],
            'filename' => $r['filename'],
            'size' => (int)$r['size'],
            'content_type' => $r['content_type'],
            'date_submitted' => $r['date_submitted'],
            'download_url' => $this->ctx->baseUrl . 'download.php?kind=issue&id=' . $r['id'],
            'user_id' => (int)$r['user_id'],
        ], $rows);
    }

    /** Relationships touching the issue, each seen from this issue's side. */
    public function relationships(int $issueId): array
    {
        $rows = $this->ctx->db->all(
            'SELECT * FROM relationships WHERE source_id = ? OR destination_id = ? ORDER BY id',
            [$issueId, $issueId]
        );
        $out = [];
        foreach ($rows as $r) {
            $outgoing = (int)$r['source_id'] === $issueId;
            $type = $outgoing ? (int)$r['type'] : Enums::RELATIONSHIP_REVERSE[(int)$r['type']];
            $out[] = (object)[
                'id' => (int)$r['id'],
                'type' => $this->ref('relationship', $type),
                'target_id' => (int)($outgoing ? $r['destination_id'] : $r['source_id']),
            ];
        }
        return $out;
    }

    /** One value per custom field linked to the issue's project ('' where none was set). */
    public function customFieldValues(int $issueId, int $projectId): array
    {
        $rows = $this->ctx->db->all(
            'SELECT f.id, f.name, v.value
               FROM custom_field_projects p
               JOIN custom_fields f ON f.id = p.field_id
               LEFT JOIN custom_field_values v ON v.field_id = f.id AND v.issue_id = ?
              WHERE p.project_id = ?
              ORDER BY p.sequence, f.id', [$issueId, $projectId]
        );
        return array_map(fn (array $r) => (object)[
            'field' => (object)['id' => (int)$r['id'], 'name' => $r['name']],
            'value' => (string)($r['value'] ?? ''),
        ], $rows);
    }

    public function monitors(int $issueId): array
    {
        $ids = $this->ctx->db->column(
            'SELECT u.id FROM monitors m JOIN users u ON u.id = m.user_id
              WHERE m.issue_id = ? ORDER BY u.username', [$issueId]
        );
        return array_values(array_filter(array_map(fn ($id) => $this->account((int)$id), $ids)));
    }

    public function issueTags(int $issueId): array
    {
        $rows = $this->ctx->db->all(
            'SELECT t.id, t.name FROM issue_tags it JOIN tags t ON t.id = it.tag_id
              WHERE it.issue_id = ? ORDER BY t.name', [$issueId]
        );
        return array_map(fn (array $r) => (object)['id' => (int)$r['id'], 'name' => $r['name']], $rows);
    }

    /** A project with its whole subproject tree ($visible filters the children). */
    public function project(array $row, ?callable $visible = null): stdClass
    {
        $children = $this->ctx->db->all(
            'SELECT * FROM projects WHERE parent_id = ? ORDER BY name', [(int)$row['id']]
        );
        if ($visible !== null) {
            $children = array_values(array_filter($children, $visible));
        }
        return (object)[
            'id' => (int)$row['id'],
            'name' => $row['name'],
            'status' => $this->ref('project_status', (int)$row['status']),
            'enabled' => (bool)$row['enabled'],
            'view_state' => $this->ref('project_view_state', (int)$row['view_state']),
            'access_min' => $this->ref('access_levels', (int)$row['access_min']),
            'file_path' => $row['file_path'],
            'description' => $row['description'],
            'subprojects' => array_map(fn (array $c) => $this->project($c, $visible), $children),
            'inherit_global' => (bool)$row['inherit_global'],
        ];
    }

    public function version(array $row): stdClass
    {
        return (object)[
            'id' => (int)$row['id'],
            'name' => $row['name'],
            'project_id' => (int)$row['project_id'],
            'date_order' => $row['date_order'],
            'description' => $row['description'],
            'released' => (bool)$row['released'],
            'obsolete' => (bool)$row['obsolete'],
        ];
    }

    public function projectAttachment(array $row): stdClass
    {
        return (object)[
            'id' => (int)$row['id'],
            'filename' => $row['filename'],
            'title' => $row['title'],
            'description' => $row['description'],
            'size' => (int)$row['size'],
            'content_type' => $row['content_type'],
            'date_submitted' => $row['date_submitted'],
            'download_url' => $this->ctx->baseUrl . 'download.php?kind=document&id=' . $row['id'],
            'user_id' => (int)$row['user_id'],
        ];
    }

    public function customFieldDefinition(array $row): stdClass
    {
        $def = (object)[
            'field' => (object)['id' => (int)$row['id'], 'name' => $row['name']],
            'type' => (int)$row['type'],
            'possible_values' => $row['possible_values'],
            'default_value' => $row['default_value'],
            'valid_regexp' => $row['valid_regexp'],
        ];
        foreach (['access_level_r', 'access_level_rw', 'length_min', 'length_max'] as $m) {
            $def->$m = (int)$row[$m];
        }
        foreach (['advanced', 'display_report', 'display_update', 'display_resolved', 'display_closed',
                  'require_report', 'require_update', 'require_resolved', 'require_closed'] as $m) {
            $def->$m = (bool)$row[$m];
        }
        return $def;
    }

    public function filter(array $row): stdClass
    {
        $filter = (object)[
            'id' => (int)$row['id'],
            'project_id' => (int)$row['project_id'],
            'is_public' => (bool)$row['is_public'],
            'name' => $row['name'],
            'filter_string' => $row['filter_string'],
            'url' => $this->ctx->baseUrl . 'issues.php?filter=' . $row['id'],
        ];
        $owner = $this->account((int)$row['user_id']);
        if ($owner !== null) {
            $filter->owner = $owner;
        }
        return $filter;
    }

    public function profile(array $row): stdClass
    {
        $profile = (object)[
            'id' => (int)$row['id'],
            'platform' => $row['platform'],
            'os' => $row['os'],
            'os_build' => $row['os_build'],
            'description' => $row['description'],
        ];
        $user = $this->account((int)$row['user_id']);
        if ($user !== null) {
            $profile->user_id = $user;
        }
        return $profile;
    }

    public function tag(array $row): stdClass
    {
        $tag = (object)[
            'id' => (int)$row['id'],
            'name' => $row['name'],
            'description' => $row['description'],
            'date_created' => $row['date_created'],
            'date_updated' => $row['date_updated'],
        ];
        $user = $this->account((int)$row['user_id']);
        if ($user !== null) {
            $tag->user_id = $user;
        }
        return $tag;
    }

    private function userRow(int $userId): ?array
    {
        if ($userId <= 0) {
            return null;
        }
        if (!array_key_exists($userId, $this->users)) {
            $this->users[$userId] = $this->ctx->db->one(
                'SELECT id, username, real_name, email FROM users WHERE id = ?', [$userId]
            );
        }
        return $this->users[$userId];
    }
}
