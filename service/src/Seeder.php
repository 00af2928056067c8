<?php
declare(strict_types=1);

/**
 * Fills a new database with the demo tracker: users, a project tree,
 * versions, categories, custom fields, documents, filters, profiles, tags
 * and issues 12925..12940 (12938 is the fully populated one). Everything is
 * fixed so tests can rely on it; README.md lists the main facts.
 */
final class Seeder
{
    /** Bytes 0..255 behind a PNG signature: exercises every byte value on the wire. */
    public static function binarySample(): string
    {
        $bytes = '';
        for ($i = 0; $i < 256; $i++) {
            $bytes .= chr($i);
        }
        return "\x89PNG\r\n\x1a\n" . $bytes;
    }

    public function __construct(private readonly Database $db)
    {
    }

    public function seed(): void
    {
        $this->db->transaction(function () {
            $this->users();
            $this->projects();
            $this->customFields();
            $this->tags();
            $this->issues();
            $this->history();
            $this->filtersAndProfiles();
            $this->demoProjects();
        });
    }

    /** Seed of the generated demo issues: the same seed gives the same database. */
    public const DEMO_SEED = 20261213;
    /** Ids of the generated demo issues, below the hand-written ones (12925..12940). */
    public const DEMO_FIRST_ID = 10001;
    public const DEMO_ISSUES = 320;

    /**
     * Projects 7 Lantern Works (with subproject 8 Lantern Mobile) and
     * 9 Ferry Booking with DEMO_ISSUES generated issues (ids from
     * DEMO_FIRST_ID, submitted 2022-03-01 .. 2024-01-05), their categories,
     * versions, custom fields and stored filters.
     */
    private function demoProjects(): void
    {
        $projects = [
            // id, parent, name, status, description
            [7, null, 'Lantern Works', 30, 'Beacon and lamp control for the outer harbour.'],
            [8, 7, 'Lantern Mobile', 10, 'The keepers\' phone app.'],
            [9, null, 'Ferry Booking', 50, 'Tickets, seats and timetables of the island ferries.'],
        ];
        foreach ($projects as [$id, $parent, $name, $status, $description]) {
            $this->db->insert('projects', [
                'id' => $id, 'parent_id' => $parent, 'name' => $name, 'status' => $status, 'view_state' => 10,
                'description' => $description, 'file_path' => '/srv/trackdesk/files/' . $id . '/',
            ]);
        }
        $categories = [7 => ['Controller', 'Scheduler', 'Sensors'], 8 => ['App', 'Maps'], 9 => ['Booking', 'Payment', 'Timetable', 'Website']];
        foreach ($categories as $projectId => $names) {
            foreach ($names as $name) {
                $this->db->insert('categories', ['project_id' => $projectId, 'name' => $name]);
            }
        }
        $versions = [
            [7, '3.0', 1, '2022-09-01T12:00:00Z'], [7, '3.1', 1, '2023-04-01T12:00:00Z'], [7, '3.2', 0, '2024-03-01T12:00:00Z'],
            [8, '1.0', 1, '2023-02-15T12:00:00Z'], [8, '1.1', 0, '2024-02-15T12:00:00Z'],
            [9, '2023.1', 1, '2023-01-10T12:00:00Z'], [9, '2023.2', 1, '2023-07-10T12:00:00Z'], [9, '2024.1', 0, '2024-01-10T12:00:00Z'],
        ];
        foreach ($versions as [$projectId, $name, $released, $date]) {
            $this->db->insert('versions', [
                'project_id' => $projectId, 'name' => $name, 'released' => $released, 'date_order' => $date,
            ]);
        }
        foreach ([[1, 7, 1], [2, 9, 1], [3, 9, 2], [1, 8, 1]] as [$field, $project, $sequence]) {
            $this->db->insert('custom_field_projects', ['field_id' => $field, 'project_id' => $project, 'sequence' => $sequence]);
        }
        $filters = [
            // owner, project, public, name, filter string
            [1, 7, 1, 'Lantern: open crashes', 'severity=70,80&hide_status=80'],
            [1, 9, 1, 'Ferry: unassigned', 'handler=0&hide_status=80'],
            [4, 9, 1, 'Ferry: to verify', 'status=80'],
            [2, 7, 0, 'My lantern work', 'handler=2&hide_status=90'],
        ];
        foreach ($filters as [$owner, $project, $public, $name, $filter]) {
            $this->db->insert('filters', [
                'user_id' => $owner, 'project_id' => $project, 'is_public' => $public, 'name' => $name, 'filter_string' => $filter,
            ]);
        }
        $generator = new IssueGenerator($this->db, new \Random\Randomizer(new \Random\Engine\Mt19937(self::DEMO_SEED)));
        $generator->generate([7 => 4, 8 => 2, 9 => 4], self::DEMO_ISSUES, self::DEMO_FIRST_ID,
            gmmktime(0, 0, 0, 3, 1, 2022), gmmktime(0, 0, 0, 1, 5, 2024), gmmktime(0, 0, 0, 6, 30, 2024));
    }

    /**
     * Adds a public project named $name with $count generated issues (ids
     * after the biggest one) for work at scale; returns its id.
     */
    public static function largeProject(Database $db, string $name, int $count): int
    {
        return $db->transaction(function () use ($db, $name, $count) {
            $id = $db->insert('projects', [
                'name' => $name, 'status' => 10, 'view_state' => 10,
                'description' => sprintf('%d generated issues for work at scale.', $count), 'file_path' => '',
            ]);
            foreach (['Backend', 'Frontend', 'Operations', 'Documentation'] as $category) {
                $db->insert('categories', ['project_id' => $id, 'name' => $category]);
            }
            foreach ([['5.0', 1, '2021-01-01T00:00:00Z'], ['6.0', 1, '2023-01-01T00:00:00Z'], ['7.0', 0, '2025-01-01T00:00:00Z']] as [$v, $released, $date]) {
                $db->insert('versions', ['project_id' => $id, 'name' => $v, 'released' => $released, 'date_order' => $date]);
            }
            $db->insert('custom_field_projects', ['field_id' => 2, 'project_id' => $id, 'sequence' => 1]);
            $first = (int)$db->value('SELECT COALESCE(MAX(id), 0) FROM issues') + 1;
            (new IssueGenerator($db, new \Random\Randomizer(new \Random\Engine\Mt19937(self::DEMO_SEED + $count))))
                ->generate([$id => 1], $count, $first, gmmktime(0, 0, 0, 1, 1, 2020), gmmktime(0, 0, 0, 12, 1, 2024),
                    gmmktime(0, 0, 0, 12, 31, 2024));
            return $id;
        });
    }

    private function users(): void
    {
        // The demo passwords (README.md) as bcrypt hashes made once with hash_password():
        // hashing at every start would cost most of the start-up time.
        $users = [
            // id, username, password hash, real name, access level, enabled
            [1, 'tarnwick', '$2y$08$ooXPZUCgn8NPv3c0yXadPuPmxY9I.wAFcOB2N8qafJqp6tCYguN/W', 'Tarn Wick', Enums::ACCESS_ADMINISTRATOR, 1],
            [2, 'username', '$2y$08$wxEkECrK74t4RA/V08Be/e3J3r8q0yueCz.Y7HvwnP1Q.MKCvRHZq', 'Demo Developer', Enums::ACCESS_DEVELOPER, 1],
            [3, 'pellow', '$2y$08$0jqcYhD8aiTTEGwhiUkHbupfd9JKYcvIrvdfwH5gWYlufqECAq8nK', 'Pell Ow', Enums::ACCESS_REPORTER, 1],
            [4, 'ossian', '$2y$08$aU9gnB571VDniRdjQowIb.F/DyR3uAs9hMCYZpGzO2zVF1C9sT3OG', 'Ossian Brae', Enums::ACCESS_MANAGER, 1],
            [5, 'oldhand', '$2y$08$E4aRiZ0uUwfFAnWq69nDPei9K4w.NBDs3TaC2gesZE/FabVgjbkGG', 'Old Hand', Enums::ACCESS_DEVELOPER, 0],
        ];
        foreach ($users as [$id, $name, $hash, $real, $level, $enabled]) {
            $this->db->insert('users', [
                'id' => $id, 'username' => $name, 'password_hash' => $hash,
                'real_name' => $real, 'email' => $name . '@trackdesk.invalid',
                'access_level' => $level, 'enabled' => $enabled,
            ]);
        }
        $this->db->insert('user_prefs', ['user_id' => 2, 'project_id' => 0, 'name' => 'default_project', 'value' => '1']);
        $this->db->insert('user_prefs', ['user_id' => 2, 'project_id' => 1, 'name' => 'refresh_delay', 'value' => '60']);
    }

    private function projects(): void
    {
        $projects = [
            // id, parent, name, status, view state, description
            [1, null, 'Tidewater', 30, 10, 'Harbour scheduling suite.'],
            [2, 1, 'Tidewater Core', 30, 10, 'Scheduling engine and storage.'],
            [3, 2, 'Tidewater Core Plugins', 10, 10, 'Optional engine plugins.'],
            [4, 1, 'Tidewater Docs', 50, 10, 'User and operator manuals.'],
            [5, null, 'Sandbox', 10, 10, 'Playground for trying things out.'],
            [6, null, 'Harbor Internal', 10, 50, 'Private project of the core team.'],
        ];
        foreach ($projects as [$id, $parent, $name, $status, $view, $description]) {
            $this->db->insert('projects', [
                'id' => $id, 'parent_id' => $parent, 'name' => $name, 'status' => $status,
                'view_state' => $view, 'description' => $description,
                'file_path' => '/srv/trackdesk/files/' . $id . '/',
            ]);
        }
        $this->db->insert('project_users', ['project_id' => 6, 'user_id' => 2, 'access_level' => Enums::ACCESS_DEVELOPER]);
        $this->db->insert('project_users', ['project_id' => 4, 'user_id' => 3, 'access_level' => Enums::ACCESS_UPDATER]);

        $categories = [
            1 => ['General', 'UI', 'Backend'], 2 => ['Engine', 'Storage'], 3 => ['Plugins'],
            4 => ['Manual'], 5 => ['General'], 6 => ['General'],
        ];
        foreach ($categories as $projectId => $names) {
            foreach ($names as $name) {
                $this->db->insert('categories', ['project_id' => $projectId, 'name' => $name]);
            }
        }

        $versions = [
            // project, name, released, obsolete, date_order, description
            [1, '1.0.0', 1, 1, '2023-06-01T12:00:00Z', 'First public release.'],
            [1, '1.1.0', 1, 0, '2024-01-15T12:00:00Z', 'Berth planning.'],
            [1, '1.2.0', 0, 0, '2024-09-30T12:00:00Z', 'Tide tables import.'],
            [1, '2.0.0', 0, 0, '2025-03-01T12:00:00Z', 'New scheduling engine.'],
            [2, 'core-0.9', 1, 0, '2023-11-20T08:30:00Z', 'Engine preview.'],
        ];
        foreach ($versions as [$projectId, $name, $released, $obsolete, $date, $description]) {
            $this->db->insert('versions', [
                'project_id' => $projectId, 'name' => $name, 'released' => $released, 'obsolete' => $obsolete,
                'date_order' => $date, 'description' => $description,
            ]);
        }

        $this->db->insert('project_files', [
            'id' => 1, 'project_id' => 1, 'filename' => 'roadmap.txt', 'title' => 'Roadmap',
            'description' => 'Plans for the next releases.', 'content_type' => 'text/plain',
            'size' => strlen(self::ROADMAP), 'date_submitted' => '2024-02-01T10:00:00Z', 'user_id' => 1,
            'blob:content' => self::ROADMAP,
        ]);
        $logo = self::binarySample();
        $this->db->insert('project_files', [
            'id' => 2, 'project_id' => 1, 'filename' => 'logo.png', 'title' => 'Logo',
            'description' => 'Project logo.', 'content_type' => 'image/png', 'size' => strlen($logo),
            'date_submitted' => '2024-02-02T11:30:00Z', 'user_id' => 4, 'blob:content' => $logo,
        ]);
    }

    private const ROADMAP = "Tidewater roadmap\n\n1.2.0: tide tables import\n2.0.0: new scheduling engine\n";

    private function customFields(): void
    {
        $fields = [
            [1, 'Browser', 6, 'Firefox|Chromium|Safari|Other', '', '', 0, 0],
            [2, 'Customer', 0, '', '', '', 0, 64],
            [3, 'Estimate', 1, '', '0', '^[0-9]+$', 1, 4],
        ];
        foreach ($fields as [$id, $name, $type, $possible, $default, $regexp, $min, $max]) {
            $this->db->insert('custom_fields', [
                'id' => $id, 'name' => $name, 'type' => $type, 'possible_values' => $possible,
                'default_value' => $default, 'valid_regexp' => $regexp, 'length_min' => $min,
                'length_max' => $max, 'require_report' => $id === 1 ? 1 : 0, 'advanced' => $id === 3 ? 1 : 0,
            ]);
        }
        foreach ([[1, 1, 1], [2, 1, 2], [3, 1, 3], [2, 2, 1]] as [$field, $project, $sequence]) {
            $this->db->insert('custom_field_projects', ['field_id' => $field, 'project_id' => $project, 'sequence' => $sequence]);
        }
    }

    private function tags(): void
    {
        $tags = [
            [1, 'regression', 'Worked in an earlier version.'],
            [2, 'ui', 'User interface.'],
            [3, 'crash', 'Program terminates.'],
            [4, 'performance', 'Too slow.'],
            [5, 'needs-info', 'Waiting for the reporter.'],
            [6, 'security', 'Security relevant.'],
        ];
        foreach ($tags as [$id, $name, $description]) {
            $this->db->insert('tags', [
                'id' => $id, 'user_id' => 1, 'name' => $name, 'description' => $description,
                'date_created' => '2023-05-0' . $id . 'T08:00:00Z', 'date_updated' => '2023-05-0' . $id . 'T08:00:00Z',
            ]);
        }
    }

    private function issues(): void
    {
        // id => [project, category, status, resolution, priority, severity, reporter, handler, summary]
        $issues = [
            12925 => [1, 'General', 90, 20, 30, 50, 3, 2, 'Installer fails on read-only home directory'],
            12926 => [1, 'Backend', 80, 20, 40, 60, 1, 2, 'Berth list export drops last row'],
            12927 => [1, 'UI', 10, 10, 20, 20, 3, 0, 'Typo in the berth dialog'],
            12928 => [2, 'Engine', 50, 10, 50, 70, 4, 2, 'Scheduler crashes on overlapping tides'],
            12929 => [1, 'UI', 20, 10, 30, 40, 3, 0, 'Column widths are not remembered'],
            12930 => [2, 'Storage', 40, 10, 30, 50, 1, 0, 'Database file grows without bound'],
            12931 => [1, 'Backend', 30, 10, 30, 50, 2, 0, 'Status refresh takes several seconds'],
            12932 => [3, 'Plugins', 10, 10, 30, 10, 4, 0, 'Plugin for lock gate timings'],
            12933 => [1, 'General', 90, 90, 10, 10, 3, 1, 'Add dark theme'],
            12934 => [4, 'Manual', 50, 10, 30, 30, 3, 2, 'Manual lists obsolete menu entries'],
            12935 => [1, 'UI', 90, 60, 40, 60, 3, 2, 'Resolution combo empty after reload'],
            12936 => [5, 'General', 10, 10, 30, 50, 2, 0, 'Sandbox smoke issue'],
            12937 => [1, 'Backend', 80, 20, 60, 80, 1, 2, 'Login blocked after upgrade'],
            12938 => [1, 'UI', 50, 10, 40, 60, 3, 2, 'Status combo box loses selection after refresh'],
            12939 => [2, 'Engine', 10, 10, 30, 50, 4, 0, 'Engine ignores daylight saving change'],
            12940 => [1, 'General', 20, 10, 30, 50, 3, 0, 'Question about berth limits'],
        ];
        $day = 0;
        foreach ($issues as $id => [$project, $category, $status, $resolution, $priority, $severity, $reporter, $handler, $summary]) {
            $submitted = gmdate('Y-m-d\TH:i:s\Z', gmmktime(9, 0, 0, 1, 10, 2024) + 86400 * 3 * $day++);
            $this->db->insert('issues', [
                'id' => $id, 'project_id' => $project, 'category' => $category, 'status' => $status,
                'resolution' => $resolution, 'priority' => $priority, 'severity' => $severity,
                'reporter_id' => $reporter, 'handler_id' => $handler, 'summary' => $summary,
                'description' => $summary . '.', 'date_submitted' => $submitted, 'last_updated' => $submitted,
                'version' => $project === 1 ? '1.1.0' : '',
            ]);
        }

        $this->db->updateById('issues', 12938, [
            'reproducibility' => 10, 'projection' => 50, 'eta' => 30,
            'version' => '1.1.0', 'build' => '1104', 'platform' => 'x86_64', 'os' => 'Debian', 'os_build' => '12',
            'target_version' => '1.2.0',
            'description' => "After pressing Refresh the status combo box shows no selection.\nThe resolution box keeps its entry.",
            'steps_to_reproduce' => "1. Open an issue.\n2. Pick a status.\n3. Press Refresh.",
            'additional_information' => 'Seen on 1.1.0 and on the nightly build; not on 1.0.0. Ünïcödé ✓.',
            'date_submitted' => '2024-03-14T09:26:53Z', 'last_updated' => '2024-05-02T17:45:10Z',
            'due_date' => '2024-06-30T00:00:00Z', 'sponsorship_total' => 25,
        ]);
        $this->db->updateById('issues', 12937, ['sticky' => 1]);

        $notes = [
            // issue, reporter, text, view state, submitted, time tracking
            [12938, 1, 'Confirmed on the demo system.', 10, '2024-03-15T08:00:00Z', 0],
            [12938, 2, 'Looking into it; the refresh rebuilds the list.', 10, '2024-04-02T13:20:00Z', 30],
            [12938, 3, 'Customer asks for a fix before the summer schedule.', 50, '2024-05-02T17:45:10Z', 0],
            [12926, 2, 'Fixed in 1.1.0.', 10, '2024-02-01T10:00:00Z', 15],
        ];
        foreach ($notes as [$issue, $reporter, $text, $view, $date, $minutes]) {
            $this->db->insert('notes', [
                'issue_id' => $issue, 'reporter_id' => $reporter, 'text' => $text, 'view_state' => $view,
                'date_submitted' => $date, 'last_modified' => $date, 'time_tracking' => $minutes,
            ]);
        }

        $trace = "12:00:01 refresh requested\n12:00:01 list rebuilt, selection lost\n";
        $screenshot = self::binarySample();
        foreach ([['screenshot.png', 'image/png', $screenshot, 3], ['trace.log', 'text/plain', $trace, 2]] as $i => [$name, $type, $bytes, $user]) {
            $this->db->insert('issue_files', [
                'id' => $i + 1, 'issue_id' => 12938, 'filename' => $name, 'content_type' => $type,
                'size' => strlen($bytes), 'date_submitted' => '2024-03-14T09:3' . $i . ':00Z',
                'user_id' => $user, 'blob:content' => $bytes,
            ]);
        }

        // 12938 is related to 12931; 12935 is a duplicate of 12938; 12928 is the parent of 12939.
        foreach ([[12938, 12931, 1], [12935, 12938, 0], [12928, 12939, 2]] as [$source, $destination, $type]) {
            $this->db->insert('relationships', ['source_id' => $source, 'destination_id' => $destination, 'type' => $type]);
        }
        foreach ([[12938, 1], [12938, 2], [12928, 4]] as [$issue, $user]) {
            $this->db->insert('monitors', ['issue_id' => $issue, 'user_id' => $user]);
        }
        foreach ([[1, 12938, 'Firefox'], [2, 12938, 'Saltmarsh Ferries'], [3, 12938, '3']] as [$field, $issue, $value]) {
            $this->db->insert('custom_field_values', ['field_id' => $field, 'issue_id' => $issue, 'value' => $value]);
        }
        foreach ([[12938, 2], [12938, 1], [12928, 3], [12931, 4], [12937, 6]] as [$issue, $tag]) {
            $this->db->insert('issue_tags', [
                'issue_id' => $issue, 'tag_id' => $tag, 'user_id' => 1, 'date_attached' => '2024-04-01T00:00:00Z',
            ]);
        }
    }

    /**
     * The change log of the seeded issues, as the service would have
     * written it: each issue's creation, and for the ones with more to
     * them the notes, files, relationships, tags and field changes.
     */
    private function history(): void
    {
        $at = static fn (string $date) => (int)strtotime($date);
        $event = function (int $issue, int $user, int $date, int $type, string $field = '', string $old = '', string $new = '') {
            $this->db->insert('history', [
                'issue_id' => $issue, 'user_id' => $user, 'date' => $date, 'field' => $field,
                'type' => $type, 'old_value' => $old, 'new_value' => $new,
            ]);
        };
        foreach ($this->db->all('SELECT id, reporter_id, date_submitted FROM issues ORDER BY id') as $issue) {
            $event((int)$issue['id'], (int)$issue['reporter_id'], $at($issue['date_submitted']), History::ISSUE_CREATED);
        }
        // 12938: reported new, assigned to username, then worked on.
        $event(12938, 1, $at('2024-03-14T09:30:00Z'), History::FILE_ADDED, '', '', 'screenshot.png');
        $event(12938, 1, $at('2024-03-14T09:31:00Z'), History::FILE_ADDED, '', '', 'trace.log');
        $event(12938, 4, $at('2024-03-14T10:00:00Z'), History::FIELD_CHANGED, 'handler_id', '0', '2');
        $event(12938, 4, $at('2024-03-14T10:00:00Z'), History::FIELD_CHANGED, 'status', '10', '50');
        $event(12938, 4, $at('2024-03-14T10:05:00Z'), History::RELATIONSHIP_ADDED, '', '1', '12931');
        $event(12931, 4, $at('2024-03-14T10:05:00Z'), History::RELATIONSHIP_ADDED, '', '1', '12938');
        foreach ($this->db->all('SELECT id, issue_id, reporter_id, date_submitted FROM notes ORDER BY id') as $note) {
            $event((int)$note['issue_id'], (int)$note['reporter_id'], $at($note['date_submitted']), History::NOTE_ADDED,
                '', '', History::noteId((int)$note['id']));
        }
        $event(12938, 2, $at('2024-03-20T11:00:00Z'), History::RELATIONSHIP_ADDED, '', '4', '12935');
        $event(12935, 2, $at('2024-03-20T11:00:00Z'), History::RELATIONSHIP_ADDED, '', '0', '12938');
        $event(12935, 2, $at('2024-03-20T11:00:00Z'), History::FIELD_CHANGED, 'resolution', '10', '60');
        $event(12928, 4, $at('2024-01-25T09:00:00Z'), History::RELATIONSHIP_ADDED, '', '2', '12939');
        $event(12939, 4, $at('2024-01-25T09:00:00Z'), History::RELATIONSHIP_ADDED, '', '3', '12928');
        foreach ($this->db->all(
            'SELECT it.issue_id, t.name, it.date_attached FROM issue_tags it JOIN tags t ON t.id = it.tag_id ORDER BY it.issue_id, t.name'
        ) as $tag) {
            $event((int)$tag['issue_id'], 1, $at($tag['date_attached']), History::TAG_ATTACHED, '', '', $tag['name']);
        }
        $event(12938, 2, $at('2024-05-02T17:45:10Z'), History::FIELD_CHANGED, 'target_version', '', '1.2.0');
    }

    private function filtersAndProfiles(): void
    {
        $filters = [
            // id, owner, project, public, name, filter string
            [1, 1, 1, 1, 'Open issues', 'hide_status=80'],
            [2, 2, 1, 0, 'Assigned to me', 'handler=2&hide_status=90'],
            [3, 1, 0, 1, 'Crashes and blockers', 'severity=70,80'],
            [4, 1, 1, 0, 'Admin drafts', 'reporter=1'],
        ];
        foreach ($filters as [$id, $owner, $project, $public, $name, $filter]) {
            $this->db->insert('filters', [
                'id' => $id, 'user_id' => $owner, 'project_id' => $project, 'is_public' => $public,
                'name' => $name, 'filter_string' => $filter,
            ]);
        }
        $profiles = [
            [1, 'x86_64', 'Debian', '12', 'Office workstation'],
            [1, 'x86_64', 'Windows', '11', 'Harbour master PC'],
            [1, 'arm64', 'macOS', '14', 'Laptop'],
            [2, 'x86_64', 'Debian', '12', 'Build machine'],
            [2, 'x86_64', 'Ubuntu', '24.04', 'Test box'],
        ];
        foreach ($profiles as [$user, $platform, $os, $build, $description]) {
            $this->db->insert('profiles', [
                'user_id' => $user, 'platform' => $platform, 'os' => $os, 'os_build' => $build,
                'description' => $description,
            ]);
        }
    }
}
