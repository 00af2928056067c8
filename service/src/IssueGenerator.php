<?php
declare(strict_types=1);

/**
 * Makes plausible issues in bulk for the demo data and for large projects:
 * varied statuses, resolutions, priorities, severities, reporters and
 * handlers, with notes (some private), attachments, relationships, tags,
 * monitors, custom field values and the change log that goes with them.
 *
 * Everything comes from a seeded random sequence, so the same seed, ids and
 * projects give the same database. Rows are written through the database's
 * reused insert statements; the caller runs it inside one transaction.
 */
final class IssueGenerator
{
    private const COMPONENTS = [
        'beacon scheduler', 'lamp controller', 'fog horn timer', 'tide sensor', 'mobile map', 'booking form',
        'payment page', 'seat chart', 'timetable import', 'route planner', 'login page', 'report export',
        'notification mail', 'search box', 'ticket printer', 'harbour feed', 'sync service', 'settings dialog',
        'offline cache', 'audit log', 'crew roster', 'berth planner', 'weather panel', 'vessel list',
    ];
    private const PROBLEMS = [
        'crashes after', 'is slow after', 'shows stale data after', 'freezes after', 'loses changes after',
        'fails after', 'times out after', 'misaligns labels after', 'logs errors after', 'stops responding after',
        'shows the wrong time after', 'double-counts entries after',
    ];
    private const CONTEXTS = [
        'a daylight saving change', 'a reconnect', 'a large import', 'an empty search', 'a very long name',
        'two users edit at once', 'the first start', 'a language switch', 'a cancelled request', 'a restart',
        'a time zone change', 'a double click', 'the nightly sync', 'a paper jam', 'a printer timeout',
    ];
    private const FEATURES = [
        'keyboard shortcuts', 'a dark theme', 'CSV export', 'saved filters', 'undo', 'bulk edit', 'an audit trail',
        'offline mode', 'a print view', 'search suggestions', 'week view', 'colour-blind safe icons',
    ];
    private const NOTES = [
        'Reproduced on the test system.', 'Could not reproduce here; which version do you run?',
        'Attached the log from this morning.', 'This looks like the same cause as the timetable problem.',
        'Fixed in the next build, please verify.', 'Verified, works for me now.',
        'Customer is waiting for this one.', 'Lowering the priority: there is a workaround.',
        'The workaround is to restart the service.', 'Needs a decision from the product owner.',
        'Happens only with the German locale.', 'Profiled it: most time goes into the sort.',
        'Please add the steps you took.', 'Duplicate reports keep coming in for this.',
        'Moving this to the next release.',
    ];
    private const CUSTOMERS = ['Saltmarsh Ferries', 'ACME Corp', 'Northern Lights Ltd', 'Harbour Board', 'Gull Island Lines'];
    private const BROWSERS = ['Firefox', 'Chromium', 'Safari', 'Other'];
    private const PLATFORMS = [['x86_64', 'Debian', '12'], ['x86_64', 'Windows', '11'], ['arm64', 'macOS', '14'],
                               ['arm64', 'Android', '14'], ['x86_64', 'Ubuntu', '24.04']];

    // Weighted choices: value => weight.
    private const STATUS = [10 => 20, 20 => 8, 30 => 10, 40 => 12, 50 => 20, 80 => 15, 90 => 15];
    private const PRIORITY = [10 => 5, 20 => 20, 30 => 45, 40 => 18, 50 => 8, 60 => 4];
    private const SEVERITY = [10 => 10, 20 => 5, 30 => 5, 40 => 10, 50 => 35, 60 => 20, 70 => 10, 80 => 5];
    private const DONE_RESOLUTION = [20 => 70, 90 => 10, 60 => 8, 40 => 7, 70 => 5];
    private const NOTE_COUNT = [0 => 35, 1 => 30, 2 => 20, 3 => 10, 4 => 5];

    /** Users who report issues and write notes, and those who handle them. */
    private const REPORTERS = [1, 2, 3, 4];
    private const HANDLERS = [1, 2, 2, 4];

    private int $fileId;
    private int $noteId;

    public function __construct(private readonly Database $db, private readonly \Random\Randomizer $random)
    {
        $this->fileId = (int)$db->value('SELECT COALESCE(MAX(id), 0) FROM issue_files');
        $this->noteId = (int)$db->value('SELECT COALESCE(MAX(id), 0) FROM notes');
    }

    /**
     * Writes $count issues with ids from $firstId, spread over $projects
     * (project id => weight), submitted in order between the Unix times
     * $from and $to and last updated no later than $until.
     */
    public function generate(array $projects, int $count, int $firstId, int $from, int $to, int $until): void
    {
        $categories = [];
        $versions = [];
        $fields = [];
        foreach (array_keys($projects) as $pid) {
            $scope = [$pid, ...$this->ancestors($pid)];
            $marks = implode(', ', array_fill(0, count($scope), '?'));
            $categories[$pid] = $this->db->column("SELECT name FROM categories WHERE project_id IN ($marks) ORDER BY name", $scope);
            $versions[$pid] = $this->db->column('SELECT name FROM versions WHERE project_id = ? ORDER BY date_order', [$pid]);
            $fields[$pid] = $this->db->all(
                'SELECT f.id, f.name FROM custom_field_projects p JOIN custom_fields f ON f.id = p.field_id WHERE p.project_id = ?', [$pid]
            );
        }
        $tags = $this->db->all('SELECT id, name FROM tags ORDER BY id');
        $byProject = [];
        $step = max(1, intdiv($to - $from, max(1, $count)));
        for ($n = 0; $n < $count; $n++) {
            $id = $firstId + $n;
            $pid = $this->weighted($projects);
            $submitted = $from + $n * $step + $this->random->getInt(0, max(0, $step - 1));
            $this->issue($id, $pid, $submitted, $until, $categories[$pid], $versions[$pid], $fields[$pid], $tags,
                $byProject[$pid] ?? []);
            $byProject[$pid][] = $id;
        }
    }

    private function issue(int $id, int $pid, int $submitted, int $until, array $categories, array $versions,
                           array $fields, array $tags, array $earlier): void
    {
        $r = $this->random;
        $status = $this->weighted(self::STATUS);
        $severity = $this->weighted(self::SEVERITY);
        $done = $status >= 80;
        $resolution = $done ? $this->weighted(self::DONE_RESOLUTION) : ($status === 50 && $r->getInt(1, 30) === 1 ? 30 : 10);
        $handler = $status === 10 && $r->getInt(1, 10) <= 7 ? 0 : $this->pick(self::HANDLERS);
        $reporter = $this->pick(self::REPORTERS);
        $component = $this->pick(self::COMPONENTS);
        if ($severity === 10) {
            $summary = 'Add ' . $this->pick(self::FEATURES) . ' to the ' . $component;
            $description = 'It would help daily work if the ' . $component . ' had ' . $this->pick(self::FEATURES) . '.';
            $steps = '';
        } else {
            $context = $this->pick(self::CONTEXTS);
            $summary = ucfirst($component) . ' ' . $this->pick(self::PROBLEMS) . ' ' . $context;
            $description = 'The ' . $component . ' ' . $this->pick(self::PROBLEMS) . ' ' . $context
                . ".\nSeen by " . $r->getInt(1, 12) . ' users this week.';
            $steps = "1. Open the " . $component . ".\n2. Cause " . $context . ".\n3. Watch the result.";
        }
        $updated = min($until, $submitted + $r->getInt(0, 120) * 86400 + $r->getInt(0, 86399));
        $updated = max($updated, $submitted);
        [$platform, $os, $osBuild] = $this->pick(self::PLATFORMS);
        $version = $versions === [] ? '' : $this->pick($versions);
        $this->db->insert('issues', [
            'id' => $id, 'project_id' => $pid, 'reporter_id' => $reporter, 'handler_id' => $handler,
            'view_state' => $r->getInt(1, 100) <= 6 ? 50 : 10,
            'category' => $categories === [] ? '' : $this->pick($categories),
            'priority' => $this->weighted(self::PRIORITY), 'severity' => $severity, 'status' => $status,
            'reproducibility' => $this->pick([10, 30, 50, 70, 90]), 'resolution' => $resolution,
            'summary' => $summary, 'description' => $description, 'steps_to_reproduce' => $steps,
            'version' => $version, 'platform' => $platform, 'os' => $os, 'os_build' => $osBuild,
            'fixed_in_version' => $done && $resolution === 20 && $versions !== [] ? $this->pick($versions) : '',
            'target_version' => !$done && $versions !== [] && $r->getInt(1, 3) === 1 ? $this->pick($versions) : '',
            'sticky' => $r->getInt(1, 100) === 1 ? 1 : 0,
            'date_submitted' => self::iso($submitted), 'last_updated' => self::iso($updated),
        ]);

        $between = fn () => $submitted + $r->getInt(0, max(0, $updated - $submitted));
        $this->history($id, $reporter, $submitted, History::ISSUE_CREATED);
        if ($handler !== 0) {
            $this->history($id, $this->pick([1, 4]), $between(), History::FIELD_CHANGED, 'handler_id', '0', (string)$handler);
        }
        if ($status !== 10) {
            $this->history($id, $handler ?: 1, $between(), History::FIELD_CHANGED, 'status', '10', (string)$status);
        }
        if ($resolution !== 10) {
            $this->history($id, $handler ?: 1, $updated, History::FIELD_CHANGED, 'resolution', '10', (string)$resolution);
        }

        for ($i = $this->weighted(self::NOTE_COUNT); $i > 0; $i--) {
            $author = $this->pick(self::REPORTERS);
            $date = $between();
            $noteId = ++$this->noteId;
            $this->db->insert('notes', [
                'id' => $noteId, 'issue_id' => $id, 'reporter_id' => $author, 'text' => $this->pick(self::NOTES),
                'view_state' => $r->getInt(1, 100) <= 15 ? 50 : 10, 'date_submitted' => self::iso($date),
                'last_modified' => self::iso($date), 'time_tracking' => $r->getInt(1, 4) === 1 ? 15 * $r->getInt(1, 8) : 0,
            ]);
            $this->history($id, $author, $date, History::NOTE_ADDED, '', '', History::noteId($noteId));
        }
        if ($r->getInt(1, 100) <= 12) {
            $date = $between();
            $name = 'log-' . $id . '.txt';
            $content = self::iso($date) . ' ' . $summary . "\n" . self::iso($date + 1) . " retry failed\n";
            $this->db->insert('issue_files', [
                'id' => ++$this->fileId, 'issue_id' => $id, 'filename' => $name, 'content_type' => 'text/plain',
                'size' => strlen($content), 'date_submitted' => self::iso($date), 'user_id' => $reporter,
                'blob:content' => $content,
            ]);
            $this->history($id, $reporter, $date, History::FILE_ADDED, '', '', $name);
        }
        if ($earlier !== [] && $r->getInt(1, 100) <= 10) {
            $target = $this->pick(array_slice($earlier, -50));
            $type = $this->pick([0, 1, 1, 2]);
            $date = $between();
            $this->db->insert('relationships', ['source_id' => $id, 'destination_id' => $target, 'type' => $type]);
            $this->history($id, $reporter, $date, History::RELATIONSHIP_ADDED, '', (string)$type, (string)$target);
            $this->history($target, $reporter, $date, History::RELATIONSHIP_ADDED, '',
                (string)Enums::RELATIONSHIP_REVERSE[$type], (string)$id);
        }
        if ($tags !== [] && $r->getInt(1, 100) <= 35) {
            $chosen = [$this->pick($tags)];
            if ($r->getInt(1, 3) === 1) {
                $chosen[] = $this->pick($tags);
            }
            foreach (array_unique(array_column($chosen, 'name', 'id')) as $tagId => $name) {
                $date = $between();
                $this->db->insert('issue_tags', [
                    'issue_id' => $id, 'tag_id' => $tagId, 'user_id' => $reporter, 'date_attached' => self::iso($date),
                ]);
                $this->history($id, $reporter, $date, History::TAG_ATTACHED, '', '', $name);
            }
        }
        if ($r->getInt(1, 100) <= 15) {
            foreach (array_unique([$this->pick(self::REPORTERS), $this->pick(self::REPORTERS)]) as $user) {
                $this->db->insert('monitors', ['issue_id' => $id, 'user_id' => $user]);
            }
        }
        foreach ($fields as $field) {
            $value = match ($field['name']) {
                'Customer' => $r->getInt(1, 2) === 1 ? $this->pick(self::CUSTOMERS) : null,
                'Browser' => $this->pick(self::BROWSERS),
                'Estimate' => $r->getInt(1, 3) === 1 ? (string)$r->getInt(1, 13) : null,
                default => null,
            };
            if ($value !== null) {
                $this->db->insert('custom_field_values', ['field_id' => (int)$field['id'], 'issue_id' => $id, 'value' => $value]);
            }
        }
    }

    private function history(int $issueId, int $userId, int $date, int $type, string $field = '', string $old = '', string $new = ''): void
    {
        $this->db->insert('history', [
            'issue_id' => $issueId, 'user_id' => $userId, 'date' => $date, 'field' => $field, 'type' => $type,
            'old_value' => $old, 'new_value' => $new,
        ]);
    }

    private function ancestors(int $projectId): array
    {
        $ids = [];
        $id = (int)$this->db->value('SELECT parent_id FROM projects WHERE id = ?', [$projectId]);
        while ($id > 0 && !in_array($id, $ids, true)) {
            $ids[] = $id;
            $id = (int)$this->db->value('SELECT parent_id FROM projects WHERE id = ?', [$id]);
        }
        return $ids;
    }

    private function pick(array $items): mixed
    {
        return $items[$this->random->getInt(0, count($items) - 1)];
    }

    /** A key of $weights, chosen with the weights as odds. */
    private function weighted(array $weights): int
    {
        $roll = $this->random->getInt(1, (int)array_sum($weights));
        foreach ($weights as $value => $weight) {
            $roll -= $weight;
            if ($roll <= 0) {
                return (int)$value;
            }
        }
        return (int)array_key_last($weights);
    }

    private static function iso(int $time): string
    {
        return gmdate('Y-m-d\TH:i:s\Z', $time);
    }
}
