<?php
declare(strict_types=1);

/**
 * Shared helpers of the operation groups. Each public method of a group
 * whose name starts with "mc_" is one operation; it receives the request's
 * parameters after username and password, which Endpoint has checked.
 */
abstract class Operations
{
    protected Database $db;
    protected Records $records;

    public function __construct(protected Context $ctx)
    {
        $this->db = $ctx->db;
        $this->records = new Records($ctx);
    }

    /** The change log, written in the caller's name. */
    protected function history(): History
    {
        return new History($this->db, $this->ctx->userId());
    }

    /** The caller's access level in a project (or globally for project 0). */
    protected function accessLevel(int $projectId = 0): int
    {
        $global = (int)$this->ctx->user['access_level'];
        if ($projectId > 0 && $global < Enums::ACCESS_ADMINISTRATOR) {
            // A project grants what its own list says, else what its parents grant.
            foreach ($this->projectAndAncestors($projectId) as $pid) {
                $level = $this->db->value(
                    'SELECT access_level FROM project_users WHERE project_id = ? AND user_id = ?',
                    [$pid, $this->ctx->userId()]
                );
                if ($level !== null) {
                    return (int)$level;
                }
            }
        }
        return $global;
    }

    protected function requireAccess(int $level, int $projectId = 0): void
    {
        if ($this->accessLevel($projectId) < $level) {
            throw Fault::accessDenied();
        }
    }

    /** @return array<string, mixed> */
    protected function requireIssue(mixed $issueId): array
    {
        $row = $this->db->one('SELECT * FROM issues WHERE id = ?', [Input::int($issueId)]);
        if ($row === null) {
            throw Fault::notFound('Issue', Input::int($issueId));
        }
        return $row;
    }

    /** @return array<string, mixed> */
    protected function requireProject(mixed $projectId): array
    {
        $row = $this->db->one('SELECT * FROM projects WHERE id = ?', [Input::int($projectId)]);
        if ($row === null) {
            throw Fault::notFound('Project', Input::int($projectId));
        }
        return $row;
    }

    /** The project's id followed by its parents' ids, nearest first. */
    protected function projectAndAncestors(int $projectId): array
    {
        $ids = [];
        $id = $projectId;
        while ($id > 0 && !in_array($id, $ids, true)) {
            $ids[] = $id;
            $id = (int)$this->db->value('SELECT parent_id FROM projects WHERE id = ?', [$id]);
        }
        return $ids;
    }

    /** All projects below $projectId, depth first, children ordered by name. */
    protected function descendants(int $projectId): array
    {
        $out = [];
        foreach ($this->db->column('SELECT id FROM projects WHERE parent_id = ? ORDER BY name', [$projectId]) as $child) {
            $out[] = (int)$child;
            array_push($out, ...$this->descendants((int)$child));
        }
        return $out;
    }

    /**
     * A user named by an AccountData-like record (id first, else name).
     * Null when the record names nobody; faults for an unknown user.
     */
    protected function userFromRef(mixed $ref): ?int
    {
        if (!is_object($ref)) {
            return null;
        }
        $id = Input::refId($ref);
        if ($id !== null) {
            if ($this->db->value('SELECT id FROM users WHERE id = ?', [$id]) === null) {
                throw Fault::notFound('User', $id);
            }
            return $id;
        }
        $name = Input::refName($ref);
        if ($name !== null) {
            $found = $this->db->value('SELECT id FROM users WHERE username = ?', [$name]);
            if ($found === null) {
                throw Fault::notFound('User', $name);
            }
            return (int)$found;
        }
        return null;
    }

    /** LIMIT/OFFSET for page_number (from 1) and per_page (0 or less: everything). */
    protected static function pageClause(mixed $pageNumber, mixed $perPage): array
    {
        $per = Input::int($perPage);
        if ($per <= 0) {
            return ['', []];
        }
        $page = max(1, Input::int($pageNumber));
        return [' LIMIT ? OFFSET ?', [$per, ($page - 1) * $per]];
    }

    /** "?, ?, ?" for an IN list of $n values. */
    protected static function marks(int $n): string
    {
        return implode(', ', array_fill(0, max(1, $n), '?'));
    }

    /**
     * Issue rows of the given projects matching $where (an SQL condition on
     * the issues table with ? placeholders), newest first, one page of them.
     */
    protected function issueRows(array $projectIds, string $where, array $params, mixed $pageNumber, mixed $perPage,
                                 bool $short = false): array
    {
        return $this->issueRowsOrdered($projectIds, $where, $params, 'issues.id DESC', $pageNumber, $perPage, $short);
    }

    /** The columns of a whole issue row. */
    private const ISSUE_COLUMNS = 'issues.*';
    /** The columns of the short form of an issue, with its counts of notes and files. */
    private const SHORT_ISSUE_COLUMNS = 'issues.id, issues.view_state, issues.last_updated, issues.project_id,'
        . ' issues.category, issues.priority, issues.severity, issues.status, issues.reporter_id, issues.summary,'
        . ' issues.handler_id, issues.resolution,'
        . ' (SELECT COUNT(*) FROM notes n WHERE n.issue_id = issues.id) AS notes_count,'
        . ' (SELECT COUNT(*) FROM issue_files f WHERE f.issue_id = issues.id) AS attachments_count';

    /**
     * As issueRows, in the given order ($orderBy is SQL chosen by code, never
     * by a request). $short rows carry only what the short form needs.
     */
    protected function issueRowsOrdered(array $projectIds, string $where, array $params, string $orderBy,
                                        mixed $pageNumber, mixed $perPage, bool $short = false): array
    {
        if ($projectIds === []) {
            return [];
        }
        [$limit, $limitParams] = self::pageClause($pageNumber, $perPage);
        return $this->db->all(
            'SELECT ' . ($short ? self::SHORT_ISSUE_COLUMNS : self::ISSUE_COLUMNS)
            . ' FROM issues WHERE project_id IN (' . self::marks(count($projectIds)) . ')'
            . ($where === '' ? '' : ' AND (' . $where . ')') . ' ORDER BY ' . $orderBy . $limit,
            [...$projectIds, ...$params, ...$limitParams]
        );
    }

    /** Ids of every project the caller may see, with their subprojects where visible. */
    protected function visibleProjectIds(): array
    {
        $ids = [];
        foreach ($this->db->all('SELECT * FROM projects ORDER BY id') as $project) {
            if ($this->canSeeProject($project)) {
                $ids[] = (int)$project['id'];
            }
        }
        return $ids;
    }

    /** Whether the caller may see a project at all. */
    protected function canSeeProject(array $project): bool
    {
        if ((int)$this->ctx->user['access_level'] >= Enums::ACCESS_ADMINISTRATOR || (int)$project['view_state'] === 10) {
            return true;
        }
        return $this->db->value(
            'SELECT 1 FROM project_users WHERE project_id = ? AND user_id = ?',
            [(int)$project['id'], $this->ctx->userId()]
        ) !== null;
    }
}
