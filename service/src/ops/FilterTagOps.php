<?php
declare(strict_types=1);

/**
 * Stored filters, user profiles and tags.
 *
 * A filter's filter_string is a query text like
 * "status=10,20&priority=40&handler=2&category=UI&tag=crash&search=text&hide_status=80":
 * the conditions are ANDed, comma-separated values are alternatives, and
 * names not listed in FILTER_FIELDS are ignored.
 */
final class FilterTagOps extends Operations
{
    /** filter_string field => issues column compared with its ids. */
    private const FILTER_FIELDS = [
        'status' => 'status', 'priority' => 'priority', 'severity' => 'severity',
        'resolution' => 'resolution', 'handler' => 'handler_id', 'reporter' => 'reporter_id',
    ];

    public function mc_filter_get($project_id): array
    {
        $projectId = Input::int($project_id);
        $params = [$this->ctx->userId()];
        $where = '(is_public = 1 OR user_id = ?)';
        if ($projectId !== 0) {
            $this->requireProject($projectId);
            $where .= ' AND project_id = ?';
            $params[] = $projectId;
        }
        $rows = $this->db->all('SELECT * FROM filters WHERE ' . $where . ' ORDER BY name, id', $params);
        return array_map(fn (array $r) => $this->records->filter($r), $rows);
    }

    public function mc_filter_get_issues($project_id, $filter_id, $page_number, $per_page): array
    {
        return array_map(
            fn (array $r) => $this->records->issue($r),
            $this->filteredIssues($project_id, $filter_id, $page_number, $per_page)
        );
    }

    public function mc_filter_get_issue_headers($project_id, $filter_id, $page_number, $per_page): array
    {
        return array_map(
            fn (array $r) => $this->records->issueHeader($r),
            $this->filteredIssues($project_id, $filter_id, $page_number, $per_page, true)
        );
    }

    /** The caller's own profiles, one page of them, with the total count. */
    public function mc_user_profiles_get_all($page_number, $per_page): stdClass
    {
        [$limit, $limitParams] = self::pageClause($page_number, $per_page);
        $rows = $this->db->all(
            'SELECT * FROM profiles WHERE user_id = ? ORDER BY id' . $limit,
            [$this->ctx->userId(), ...$limitParams]
        );
        return (object)[
            'results' => array_map(fn (array $r) => $this->records->profile($r), $rows),
            'total_results' => (int)$this->db->value('SELECT COUNT(*) FROM profiles WHERE user_id = ?', [$this->ctx->userId()]),
        ];
    }

    public function mc_tag_get_all($page_number, $per_page): stdClass
    {
        [$limit, $limitParams] = self::pageClause($page_number, $per_page);
        $rows = $this->db->all('SELECT * FROM tags ORDER BY name, id' . $limit, $limitParams);
        return (object)[
            'results' => array_map(fn (array $r) => $this->records->tag($r), $rows),
            'total_results' => (int)$this->db->value('SELECT COUNT(*) FROM tags'),
        ];
    }

    public function mc_tag_add($tag): int
    {
        $this->requireAccess(Enums::ACCESS_UPDATER);
        if (!is_object($tag)) {
            throw Fault::client('Tag data is missing.');
        }
        $name = trim(Input::text(Input::get($tag, 'name')));
        if ($name === '') {
            throw Fault::client('Tag name must not be empty.');
        }
        if ($this->db->value('SELECT id FROM tags WHERE name = ?', [$name]) !== null) {
            throw Fault::client(sprintf("Tag '%s' already exists.", $name));
        }
        $now = Dates::now();
        return $this->db->insert('tags', [
            'user_id' => $this->ctx->userId(),
            'name' => $name,
            'description' => Input::text(Input::get($tag, 'description')),
            'date_created' => $now,
            'date_updated' => $now,
        ]);
    }

    public function mc_tag_delete($tag_id): bool
    {
        $this->requireAccess(Enums::ACCESS_DEVELOPER);
        $id = $this->db->value('SELECT id FROM tags WHERE id = ?', [Input::int($tag_id)]);
        if ($id === null) {
            throw Fault::notFound('Tag', Input::int($tag_id));
        }
        $this->db->run('DELETE FROM tags WHERE id = ?', [(int)$id]);
        return true;
    }

    private function filteredIssues(mixed $projectId, mixed $filterId, mixed $pageNumber, mixed $perPage, bool $short = false): array
    {
        $filter = $this->db->one(
            'SELECT * FROM filters WHERE id = ? AND (is_public = 1 OR user_id = ?)',
            [Input::int($filterId), $this->ctx->userId()]
        );
        if ($filter === null) {
            throw Fault::notFound('Filter', Input::int($filterId));
        }
        $scope = Input::int($projectId) ?: (int)$filter['project_id'];
        if ($scope === 0) {
            $projects = array_map('intval', $this->db->column('SELECT id FROM projects'));
        } else {
            $this->requireProject($scope);
            $projects = [$scope, ...$this->descendants($scope)];
        }
        [$where, $params] = self::filterCondition((string)$filter['filter_string']);
        return $this->issueRows($projects, $where, $params, $pageNumber, $perPage, $short);
    }

    /** @return array{0: string, 1: list<mixed>} SQL condition with placeholders and its values */
    private static function filterCondition(string $filterString): array
    {
        $conds = [];
        $params = [];
        foreach (explode('&', $filterString) as $pair) {
            if (!str_contains($pair, '=')) {
                continue;
            }
            [$key, $raw] = explode('=', $pair, 2);
            $key = strtolower(trim(urldecode($key)));
            $values = array_values(array_filter(array_map('trim', explode(',', urldecode($raw))), 'strlen'));
            if ($values === []) {
                continue;
            }
            if (isset(self::FILTER_FIELDS[$key])) {
                $conds[] = self::FILTER_FIELDS[$key] . ' IN (' . self::marks(count($values)) . ')';
                array_push($params, ...array_map('intval', $values));
            } elseif ($key === 'hide_status') {
                $conds[] = 'status < ?';
                $params[] = (int)$values[0];
            } elseif ($key === 'category') {
                $conds[] = 'category IN (' . self::marks(count($values)) . ')';
                array_push($params, ...$values);
            } elseif ($key === 'tag') {
                $conds[] = 'id IN (SELECT it.issue_id FROM issue_tags it JOIN tags t ON t.id = it.tag_id
                                    WHERE t.name IN (' . self::marks(count($values)) . '))';
                array_push($params, ...$values);
            } elseif ($key === 'search') {
                $conds[] = "(summary LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\')";
                $like = '%' . addcslashes(implode(',', $values), '%_\\') . '%';
                array_push($params, $like, $like);
            } elseif ($key === 'sticky') {
                $conds[] = 'sticky = ?';
                $params[] = (int)$values[0] ? 1 : 0;
            }
        }
        return [implode(' AND ', $conds), $params];
    }
}
