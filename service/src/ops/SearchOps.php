<?php
declare(strict_types=1);

/**
 * The operations of the newer edition: who the caller is, issues by a list
 * of ids, an issue's change log, a user's issues, and the search by
 * criteria given in the call.
 *
 * Only issues of projects the caller may see are answered; ids of other
 * issues are left out without a fault. Pages count from 1 (below 1 reads
 * as 1), per_page 0 or less means everything, and a page past the end is
 * empty.
 */
final class SearchOps extends Operations
{
    /** FilterSearchData members that list ids => the issues column they match. */
    private const ID_CRITERIA = [
        'severity_id' => 'severity', 'status_id' => 'status', 'priority_id' => 'priority',
        'resolution_id' => 'resolution', 'reporter_id' => 'reporter_id', 'handler_id' => 'handler_id',
        'view_state_id' => 'view_state',
    ];

    /** FilterSearchData members that list texts => the issues column they match. */
    private const TEXT_CRITERIA = [
        'category' => 'category', 'product_version' => 'version', 'fixed_in_version' => 'fixed_in_version',
        'target_version' => 'target_version', 'platform' => 'platform', 'os' => 'os', 'os_build' => 'os_build',
    ];

    /** Sort names accepted in FilterSearchData.sort => the column sorted by. */
    private const SORT_COLUMNS = [
        'id' => 'issues.id', 'last_updated' => 'issues.last_updated', 'date_submitted' => 'issues.date_submitted',
        'summary' => 'issues.summary', 'category' => 'issues.category', 'status' => 'issues.status',
        'priority' => 'issues.priority', 'severity' => 'issues.severity', 'resolution' => 'issues.resolution',
        'handler_id' => 'issues.handler_id', 'reporter_id' => 'issues.reporter_id',
        'project_id' => 'issues.project_id', 'due_date' => 'issues.due_date', 'view_state' => 'issues.view_state',
    ];

    /** Statuses at or above this one count as resolved for the "assigned" list. */
    private const RESOLVED_STATUS = 80;

    public function mc_login(): stdClass
    {
        $userId = $this->ctx->userId();
        $timezone = $this->db->value(
            "SELECT value FROM user_prefs WHERE user_id = ? AND project_id = 0 AND name = 'timezone'", [$userId]
        );
        return $this->records->userData($userId, (int)$this->ctx->user['access_level'], (string)($timezone ?? 'UTC'));
    }

    public function mc_issues_get($issue_ids): array
    {
        return array_map(fn (array $r) => $this->records->issue($r), $this->rowsByIds($issue_ids, false));
    }

    public function mc_issues_get_header($issue_ids): array
    {
        return array_map(fn (array $r) => $this->records->issueHeader($r), $this->rowsByIds($issue_ids, true));
    }

    public function mc_issue_get_history($issue_id): array
    {
        $issue = $this->requireIssue($issue_id);
        $project = $this->db->one('SELECT * FROM projects WHERE id = ?', [(int)$issue['project_id']]);
        if ($project === null || !$this->canSeeProject($project)) {
            throw Fault::accessDenied();
        }
        $this->requireAccess(Enums::ACCESS_VIEWER, (int)$issue['project_id']);
        $rows = $this->db->all('SELECT * FROM history WHERE issue_id = ? ORDER BY date, id', [(int)$issue['id']]);
        return array_map(fn (array $r) => $this->records->history($r), $rows);
    }

    public function mc_project_get_issues_for_user($project_id, $filter_type, $target_user, $page_number, $per_page): array
    {
        $scope = $this->scope(Input::int($project_id));
        $type = strtolower(trim(Input::text($filter_type)));
        $target = $this->userFromRef($target_user) ?? 0;
        [$where, $params] = match ($type) {
            'assigned' => ['handler_id = ? AND status < ?', [$target, self::RESOLVED_STATUS]],
            'reported' => $target !== 0 ? ['reporter_id = ?', [$target]]
                : throw Fault::client("Target user id must be specified for 'reported' filter."),
            'monitored' => $target !== 0
                ? ['id IN (SELECT issue_id FROM monitors WHERE user_id = ?)', [$target]]
                : ['id NOT IN (SELECT issue_id FROM monitors)', []],
            default => throw Fault::client(sprintf("Unknown filter type '%s'.", Input::text($filter_type))),
        };
        $rows = $this->issueRows($scope, $where, $params, $page_number, $per_page);
        return array_map(fn (array $r) => $this->records->issue($r), $rows);
    }

    public function mc_filter_search_issues($filter, $page_number, $per_page): array
    {
        return array_map(fn (array $r) => $this->records->issue($r), $this->search($filter, $page_number, $per_page, false));
    }

    public function mc_filter_search_issue_headers($filter, $page_number, $per_page): array
    {
        return array_map(fn (array $r) => $this->records->issueHeader($r), $this->search($filter, $page_number, $per_page, true));
    }

    public function mc_filter_search_issue_ids($filter, $page_number, $per_page): array
    {
        return array_map(fn (array $r) => (int)$r['id'], $this->search($filter, $page_number, $per_page, true));
    }

    /** Projects searched for project id $projectId (0: every visible one) with their subprojects. */
    private function scope(int $projectId): array
    {
        if ($projectId === 0) {
            return $this->visibleProjectIds();
        }
        $project = $this->requireProject($projectId);
        if (!$this->canSeeProject($project)) {
            throw Fault::accessDenied();
        }
        return array_values(array_intersect(
            [(int)$project['id'], ...$this->descendants((int)$project['id'])], $this->visibleProjectIds()
        ));
    }

    /** Issue rows for the ids asked, in that order, without those the caller may not see. */
    private function rowsByIds(mixed $issueIds, bool $short): array
    {
        $ids = Input::intList($issueIds) ?? [];
        if ($ids === []) {
            return [];
        }
        $visible = $this->visibleProjectIds();
        $found = [];
        foreach (array_chunk(array_values(array_unique($ids)), 500) as $chunk) {
            foreach ($this->issueRowsOrdered($visible, 'issues.id IN (' . self::marks(count($chunk)) . ')', $chunk,
                         'issues.id', 1, 0, $short) as $row) {
                $found[(int)$row['id']] = $row;
            }
        }
        $rows = [];
        foreach ($ids as $id) {
            if (isset($found[$id])) {
                $rows[] = $found[$id];
            }
        }
        return $rows;
    }

    /** One page of the issue rows matching a FilterSearchData. */
    private function search(mixed $filter, mixed $pageNumber, mixed $perPage, bool $short): array
    {
        $f = is_object($filter) ? $filter : new stdClass();
        $projects = $this->searchedProjects(Input::intList(Input::get($f, 'project_id')));
        $conds = [];
        $params = [];
        $add = function (string $cond, array $values) use (&$conds, &$params): void {
            $conds[] = $cond;
            array_push($params, ...$values);
        };

        foreach (self::ID_CRITERIA as $member => $column) {
            $values = Input::intList(Input::get($f, $member));
            if ($values !== null && $values !== []) {
                $add($column . ' IN (' . self::marks(count($values)) . ')', $values);
            }
        }
        foreach (self::TEXT_CRITERIA as $member => $column) {
            $values = Input::textList(Input::get($f, $member));
            if ($values !== null && $values !== []) {
                $add($column . ' IN (' . self::marks(count($values)) . ')', $values);
            }
        }
        $hidden = Input::intList(Input::get($f, 'hide_status_id'));
        if ($hidden !== null && $hidden !== []) {
            $add('status NOT IN (' . self::marks(count($hidden)) . ')', $hidden);
        }
        $noteUsers = Input::intList(Input::get($f, 'note_user_id'));
        if ($noteUsers !== null && $noteUsers !== []) {
            $add('issues.id IN (SELECT issue_id FROM notes WHERE reporter_id IN (' . self::marks(count($noteUsers)) . '))', $noteUsers);
        }
        $monitors = Input::intList(Input::get($f, 'user_monitor_id'));
        if ($monitors !== null && $monitors !== []) {
            $add('issues.id IN (SELECT issue_id FROM monitors WHERE user_id IN (' . self::marks(count($monitors)) . '))', $monitors);
        }

        $text = trim(Input::text(Input::get($f, 'search')));
        if ($text !== '') {
            $like = '%' . addcslashes($text, '%_\\') . '%';
            $cond = "(summary LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\' OR steps_to_reproduce LIKE ? ESCAPE '\\'"
                . " OR additional_information LIKE ? ESCAPE '\\'"
                . " OR issues.id IN (SELECT issue_id FROM notes WHERE text LIKE ? ESCAPE '\\')";
            $values = [$like, $like, $like, $like, $like];
            if (preg_match('/^\d{1,18}$/', $text)) {
                $cond .= ' OR issues.id = ?';
                $values[] = (int)$text;
            }
            $add($cond . ')', $values);
        }

        // Tags by name, given as one comma-separated text or as a list of names, and by id.
        $tagNames = [];
        foreach (Input::textList(Input::get($f, 'tag_string')) ?? [] as $text) {
            array_push($tagNames, ...array_filter(array_map('trim', explode(',', $text)), 'strlen'));
        }
        $tagIds = Input::intList(Input::get($f, 'tag_select')) ?? [];
        if ($tagNames !== [] || $tagIds !== []) {
            $add('issues.id IN (SELECT it.issue_id FROM issue_tags it JOIN tags t ON t.id = it.tag_id'
                . ' WHERE t.name IN (' . self::marks(count($tagNames)) . ') OR t.id IN (' . self::marks(count($tagIds)) . '))',
                [...($tagNames ?: ['']), ...($tagIds ?: [0])]);
        }

        foreach (Input::items(Input::get($f, 'custom_fields')) as $criterion) {
            $fieldId = $this->customFieldId(Input::get($criterion, 'field'));
            $values = Input::textList(Input::get($criterion, 'value')) ?? [];
            if ($values === []) {
                continue;
            }
            // An issue without a stored value has the empty value.
            $add('COALESCE((SELECT v.value FROM custom_field_values v WHERE v.field_id = ? AND v.issue_id = issues.id), \'\')'
                . ' IN (' . self::marks(count($values)) . ')', [$fieldId, ...$values]);
        }

        foreach (['submitted' => ['date_submitted', 'start_', 'end_'],
                  'last update' => ['last_updated', 'last_update_start_', 'last_update_end_']] as $what => [$column, $from, $to]) {
            $range = $this->dateRange($f, $from, $to, $what);
            if ($range !== null) {
                $add($column . ' BETWEEN ? AND ?', $range);
            }
        }

        $orderBy = $this->order($f);
        return $this->issueRowsOrdered($projects, implode(' AND ', $conds), $params, $orderBy, $pageNumber, $perPage, $short);
    }

    /**
     * The projects a search covers: those asked for (with their subprojects)
     * that the caller may see, or every visible project when none is asked.
     * Faults when every project asked exists but none is visible.
     */
    private function searchedProjects(?array $asked): array
    {
        $visible = $this->visibleProjectIds();
        if ($asked === null || $asked === [] || $asked === [0]) {
            return $visible;
        }
        $ids = [];
        $refused = 0;
        foreach (array_unique($asked) as $id) {
            $project = $id === 0 ? null : $this->db->one('SELECT * FROM projects WHERE id = ?', [$id]);
            if ($project === null) {
                continue;
            }
            if (!$this->canSeeProject($project)) {
                $refused++;
                continue;
            }
            array_push($ids, $id, ...$this->descendants($id));
        }
        if ($ids === [] && $refused > 0) {
            throw Fault::accessDenied();
        }
        return array_values(array_intersect(array_unique($ids), $visible));
    }

    private function customFieldId(mixed $ref): int
    {
        $id = Input::refId($ref);
        if ($id !== null) {
            if ($this->db->value('SELECT id FROM custom_fields WHERE id = ?', [$id]) === null) {
                throw Fault::notFound('Custom field', $id);
            }
            return $id;
        }
        $name = Input::refName($ref);
        $found = $name === null ? null : $this->db->value('SELECT id FROM custom_fields WHERE name = ?', [$name]);
        if ($found === null) {
            throw Fault::client($name === null ? 'Custom field criterion names no field.' : sprintf("Custom field '%s' does not exist.", $name));
        }
        return (int)$found;
    }

    /**
     * The [from, to] date texts of a range given by day/month/year members,
     * or null when none of them is set. A missing start part counts from the
     * earliest day, a missing end part up to the latest.
     */
    private function dateRange(object $f, string $from, string $to, string $what): ?array
    {
        $parts = [];
        foreach ([$from, $to] as $prefix) {
            foreach (['day', 'month', 'year'] as $part) {
                $parts[$prefix . $part] = Input::has($f, $prefix . $part) && $f->{$prefix . $part} !== null
                    ? Input::int($f->{$prefix . $part}) : null;
            }
        }
        if (count(array_filter($parts, fn ($v) => $v !== null)) === 0) {
            return null;
        }
        $year = $parts[$from . 'year'] ?? 1;
        $month = $parts[$from . 'month'] ?? 1;
        $day = $parts[$from . 'day'] ?? 1;
        if (!checkdate($month, $day, $year)) {
            throw Fault::client(sprintf("Invalid %s start date %d-%d-%d.", $what, $year, $month, $day));
        }
        $start = sprintf('%04d-%02d-%02dT00:00:00Z', $year, $month, $day);
        $year = $parts[$to . 'year'] ?? 9999;
        $month = $parts[$to . 'month'] ?? 12;
        $day = $parts[$to . 'day'] ?? (int)gmdate('t', gmmktime(0, 0, 0, max(1, min(12, $month)), 1, max(1, min(9999, $year))));
        if (!checkdate($month, $day, $year)) {
            throw Fault::client(sprintf("Invalid %s end date %d-%d-%d.", $what, $year, $month, $day));
        }
        return [$start, sprintf('%04d-%02d-%02dT23:59:59Z', $year, $month, $day)];
    }

    /** ORDER BY text from the sort members; sticky issues first when asked. */
    private function order(object $f): string
    {
        $sort = strtolower(trim(Input::text(Input::get($f, 'sort'))));
        $direction = strtoupper(trim(Input::text(Input::get($f, 'sort_direction'))));
        if ($sort !== '' && !isset(self::SORT_COLUMNS[$sort])) {
            throw Fault::client(sprintf("Unknown sort column '%s'.", Input::text(Input::get($f, 'sort'))));
        }
        if ($direction !== '' && $direction !== 'ASC' && $direction !== 'DESC') {
            throw Fault::client(sprintf("Unknown sort direction '%s'.", Input::text(Input::get($f, 'sort_direction'))));
        }
        $column = self::SORT_COLUMNS[$sort === '' ? 'id' : $sort];
        $direction = $direction === '' ? 'DESC' : $direction;
        $order = $column . ' ' . $direction . ($column === 'issues.id' ? '' : ', issues.id ' . $direction);
        return (Input::bool(Input::get($f, 'sticky')) ? 'issues.sticky DESC, ' : '') . $order;
    }
}
