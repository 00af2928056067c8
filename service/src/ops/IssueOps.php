<?php
declare(strict_types=1);

/** Issues with their notes, relationships, attachments, tags and monitors. */
final class IssueOps extends Operations
{
    private const TEXT_MEMBERS = [
        'summary', 'version', 'build', 'platform', 'os', 'os_build', 'fixed_in_version',
        'target_version', 'description', 'steps_to_reproduce', 'additional_information',
    ];

    /** IssueData member => enumeration it names. */
    private const ENUM_MEMBERS = [
        'view_state' => 'view_state', 'priority' => 'priority', 'severity' => 'severity',
        'status' => 'status', 'reproducibility' => 'reproducibility', 'projection' => 'projection',
        'eta' => 'eta', 'resolution' => 'resolution',
    ];

    public function mc_issue_exists($issue_id): bool
    {
        return $this->db->value('SELECT 1 FROM issues WHERE id = ?', [Input::int($issue_id)]) !== null;
    }

    public function mc_issue_get($issue_id): stdClass
    {
        return $this->records->issue($this->requireIssue($issue_id));
    }

    public function mc_issue_get_biggest_id($project_id): int
    {
        $projectId = Input::int($project_id);
        if ($projectId === 0) {
            return (int)$this->db->value('SELECT COALESCE(MAX(id), 0) FROM issues');
        }
        $this->requireProject($projectId);
        $ids = [$projectId, ...$this->descendants($projectId)];
        return (int)$this->db->value(
            'SELECT COALESCE(MAX(id), 0) FROM issues WHERE project_id IN (' . self::marks(count($ids)) . ')', $ids
        );
    }

    public function mc_issue_get_id_from_summary($summary): int
    {
        return (int)$this->db->value(
            'SELECT COALESCE(MIN(id), 0) FROM issues WHERE summary = ?', [Input::text($summary)]
        );
    }

    public function mc_issue_add($issue): int
    {
        if (!is_object($issue)) {
            throw Fault::client('Issue data is missing.');
        }
        if (!Input::has($issue, 'project') || ($projectId = $this->projectFromRef($issue->project)) === null) {
            throw Fault::client('Project is required.');
        }
        $this->requireAccess(Enums::ACCESS_REPORTER, $projectId);
        if (trim(Input::text(Input::get($issue, 'summary'))) === '') {
            throw Fault::client('Summary must not be empty.');
        }
        $row = $this->issueColumns($issue, null);
        $row += ['reporter_id' => $this->ctx->userId()];
        $now = Dates::now();
        $row['date_submitted'] = $now;
        $row['last_updated'] = $now;

        return $this->db->transaction(function () use ($issue, $row) {
            $id = $this->db->insert('issues', $row);
            $this->history()->event($id, History::ISSUE_CREATED);
            $this->saveIssueCollections($id, (int)$row['project_id'], $issue);
            return $id;
        });
    }

    public function mc_issue_update($issueId, $issue): bool
    {
        $current = $this->requireIssue($issueId);
        $this->requireAccess(Enums::ACCESS_UPDATER, (int)$current['project_id']);
        if (!is_object($issue)) {
            throw Fault::client('Issue data is missing.');
        }
        $set = $this->issueColumns($issue, $current);
        if (isset($set['project_id'])) {
            $this->requireAccess(Enums::ACCESS_UPDATER, (int)$set['project_id']);
        }
        $set['last_updated'] = Dates::now();
        $id = (int)$current['id'];
        $this->db->transaction(function () use ($id, $set, $issue, $current) {
            $this->history()->fieldChanges($id, $current, $set);
            $this->db->updateById('issues', $id, $set);
            $this->saveIssueCollections($id, (int)($set['project_id'] ?? $current['project_id']), $issue);
        });
        return true;
    }

    public function mc_issue_set_tags($issue_id, $tags): bool
    {
        $issue = $this->requireIssue($issue_id);
        $this->requireAccess(Enums::ACCESS_UPDATER, (int)$issue['project_id']);
        $this->db->transaction(function () use ($issue, $tags) {
            $tagIds = [];
            foreach (Input::items($tags) as $tag) {
                $tagId = $this->tagFromRef($tag, Input::text(Input::get($tag, 'description')));
                if ($tagId !== null) {
                    $tagIds[] = $tagId;
                }
            }
            $this->replaceTags((int)$issue['id'], $tagIds);
            $this->touch((int)$issue['id']);
        });
        return true;
    }

    public function mc_issue_delete($issue_id): bool
    {
        $issue = $this->requireIssue($issue_id);
        $this->requireAccess(Enums::ACCESS_DEVELOPER, (int)$issue['project_id']);
        $this->db->run('DELETE FROM issues WHERE id = ?', [(int)$issue['id']]);
        return true;
    }

    public function mc_issue_note_add($issue_id, $note): int
    {
        $issue = $this->requireIssue($issue_id);
        $this->requireAccess(Enums::ACCESS_REPORTER, (int)$issue['project_id']);
        if (!is_object($note)) {
            throw Fault::client('Note data is missing.');
        }
        return $this->db->transaction(function () use ($issue, $note) {
            $id = $this->addNote((int)$issue['id'], $note);
            $this->touch((int)$issue['id']);
            return $id;
        });
    }

    public function mc_issue_note_delete($issue_note_id): bool
    {
        $note = $this->requireNote($issue_note_id);
        $this->requireAccess(Enums::ACCESS_DEVELOPER, $this->projectOfIssue((int)$note['issue_id']));
        $this->db->transaction(function () use ($note) {
            $this->db->run('DELETE FROM notes WHERE id = ?', [(int)$note['id']]);
            $this->history()->event((int)$note['issue_id'], History::NOTE_DELETED, '', History::noteId((int)$note['id']));
            $this->touch((int)$note['issue_id']);
        });
        return true;
    }

    public function mc_issue_note_update($note): bool
    {
        if (!is_object($note)) {
            throw Fault::client('Note data is missing.');
        }
        $current = $this->requireNote(Input::get($note, 'id'));
        $this->requireAccess(Enums::ACCESS_REPORTER, $this->projectOfIssue((int)$current['issue_id']));
        $this->db->transaction(function () use ($current, $note) {
            $this->updateNote($current, $note);
            $this->touch((int)$current['issue_id']);
        });
        return true;
    }

    public function mc_issue_relationship_add($issue_id, $relationship): int
    {
        $issue = $this->requireIssue($issue_id);
        $this->requireAccess(Enums::ACCESS_UPDATER, (int)$issue['project_id']);
        if (!is_object($relationship)) {
            throw Fault::client('Relationship data is missing.');
        }
        $type = Input::enumValue(Input::get($relationship, 'type'), 'relationship', 'relationship type');
        if ($type === null) {
            throw Fault::client('Relationship type is required.');
        }
        $source = (int)$issue['id'];
        $target = (int)$this->requireIssue(Input::get($relationship, 'target_id'))['id'];
        if ($target === $source) {
            throw Fault::client('An issue cannot be related to itself.');
        }
        $existing = $this->db->value(
            'SELECT id FROM relationships
              WHERE (source_id = ? AND destination_id = ?) OR (source_id = ? AND destination_id = ?)',
            [$source, $target, $target, $source]
        );
        if ($existing !== null) {
            throw Fault::client(sprintf('Issues %d and %d are already related.', $source, $target));
        }
        return $this->db->transaction(function () use ($source, $target, $type) {
            $id = $this->db->insert('relationships', [
                'source_id' => $source, 'destination_id' => $target, 'type' => $type,
            ]);
            $log = $this->history();
            $log->event($source, History::RELATIONSHIP_ADDED, '', (string)$type, (string)$target);
            $log->event($target, History::RELATIONSHIP_ADDED, '', (string)Enums::RELATIONSHIP_REVERSE[$type], (string)$source);
            $this->touch($source);
            $this->touch($target);
            return $id;
        });
    }

    public function mc_issue_relationship_delete($issue_id, $relationship_id): bool
    {
        $issue = $this->requireIssue($issue_id);
        $this->requireAccess(Enums::ACCESS_UPDATER, (int)$issue['project_id']);
        $rel = $this->db->one(
            'SELECT * FROM relationships WHERE id = ? AND (source_id = ? OR destination_id = ?)',
            [Input::int($relationship_id), (int)$issue['id'], (int)$issue['id']]
        );
        if ($rel === null) {
            throw Fault::notFound('Relationship', Input::int($relationship_id));
        }
        $this->db->transaction(function () use ($rel) {
            [$source, $target, $type] = [(int)$rel['source_id'], (int)$rel['destination_id'], (int)$rel['type']];
            $this->db->run('DELETE FROM relationships WHERE id = ?', [(int)$rel['id']]);
            $log = $this->history();
            $log->event($source, History::RELATIONSHIP_DELETED, '', (string)$type, (string)$target);
            $log->event($target, History::RELATIONSHIP_DELETED, '', (string)Enums::RELATIONSHIP_REVERSE[$type], (string)$source);
            $this->touch($source);
            $this->touch($target);
        });
        return true;
    }

    public function mc_issue_attachment_add($issue_id, $name, $file_type, $content): int
    {
        $issue = $this->requireIssue($issue_id);
        $this->requireAccess(Enums::ACCESS_REPORTER, (int)$issue['project_id']);
        $filename = Input::text($name);
        if (trim($filename) === '') {
            throw Fault::client('File name must not be empty.');
        }
        $bytes = is_string($content) ? $content : '';
        $type = Input::text($file_type);
        return $this->db->transaction(function () use ($issue, $filename, $type, $bytes) {
            $id = $this->db->insert('issue_files', [
                'issue_id' => (int)$issue['id'],
                'filename' => $filename,
                'content_type' => $type === '' ? 'application/octet-stream' : $type,
                'size' => strlen($bytes),
                'date_submitted' => Dates::now(),
                'user_id' => $this->ctx->userId(),
                'blob:content' => $bytes,
            ]);
            $this->history()->event((int)$issue['id'], History::FILE_ADDED, '', '', $filename);
            $this->touch((int)$issue['id']);
            return $id;
        });
    }

    public function mc_issue_attachment_delete($issue_attachment_id): bool
    {
        $file = $this->requireAttachment($issue_attachment_id);
        $this->requireAccess(Enums::ACCESS_DEVELOPER, $this->projectOfIssue((int)$file['issue_id']));
        $this->db->transaction(function () use ($file) {
            $this->db->run('DELETE FROM issue_files WHERE id = ?', [(int)$file['id']]);
            $this->history()->event((int)$file['issue_id'], History::FILE_DELETED, '', (string)$file['filename']);
            $this->touch((int)$file['issue_id']);
        });
        return true;
    }

    public function mc_issue_attachment_get($issue_attachment_id): string
    {
        $file = $this->requireAttachment($issue_attachment_id);
        return (string)$this->db->value('SELECT content FROM issue_files WHERE id = ?', [(int)$file['id']]);
    }

    /** Records a source-control check-in as a note; "fixed" also resolves the issue. */
    public function mc_issue_checkin($issue_id, $comment, $fixed): bool
    {
        $issue = $this->requireIssue($issue_id);
        $this->requireAccess(Enums::ACCESS_DEVELOPER, (int)$issue['project_id']);
        $id = (int)$issue['id'];
        $this->db->transaction(function () use ($id, $issue, $comment, $fixed) {
            $this->addNote($id, (object)['text' => Input::text($comment), 'note_type' => 1]);
            if (Input::bool($fixed)) {
                $set = ['status' => 80, 'resolution' => 20];
                $this->history()->fieldChanges($id, $issue, $set);
                $this->db->updateById('issues', $id, $set);
            }
            $this->touch($id);
        });
        return true;
    }

    /**
     * Columns for the members that $issue carries. $current is the stored
     * row (null when adding). Absent members are left out; a nil handler or
     * due date clears it, a nil text empties it.
     */
    private function issueColumns(object $issue, ?array $current): array
    {
        $set = [];
        foreach (self::TEXT_MEMBERS as $m) {
            if (Input::has($issue, $m)) {
                $set[$m] = Input::text($issue->$m);
            }
        }
        if (isset($set['summary']) && trim($set['summary']) === '') {
            throw Fault::client('Summary must not be empty.');
        }
        foreach (self::ENUM_MEMBERS as $m => $list) {
            $value = Input::enumValue(Input::get($issue, $m), $list, str_replace('_', ' ', $m));
            if ($value !== null) {
                $set[$m] = $value;
            }
        }
        if (Input::has($issue, 'project')) {
            $projectId = $this->projectFromRef($issue->project);
            if ($projectId !== null) {
                $set['project_id'] = $projectId;
            }
        }
        if (Input::has($issue, 'reporter')) {
            $reporter = $this->userFromRef($issue->reporter);
            if ($reporter !== null) {
                $set['reporter_id'] = $reporter;
            }
        }
        if (Input::has($issue, 'handler')) {
            $set['handler_id'] = $this->userFromRef($issue->handler) ?? 0;
        }
        if (Input::has($issue, 'sponsorship_total')) {
            $set['sponsorship_total'] = Input::int($issue->sponsorship_total);
        }
        if (Input::has($issue, 'sticky')) {
            $set['sticky'] = Input::bool($issue->sticky) ? 1 : 0;
        }
        if (Input::has($issue, 'due_date')) {
            $set['due_date'] = $this->dateOrNull($issue->due_date, 'due_date');
        }
        if (Input::has($issue, 'category')) {
            $set['category'] = Input::text($issue->category);
        }
        if (isset($set['category']) || isset($set['project_id'])) {
            $this->checkCategory(
                (int)($set['project_id'] ?? $current['project_id']),
                (string)($set['category'] ?? $current['category'] ?? '')
            );
        }
        return $set;
    }

    /** Notes, custom field values, monitors and tags sent inside an IssueData. */
    private function saveIssueCollections(int $issueId, int $projectId, object $issue): void
    {
        foreach (Input::items(Input::get($issue, 'notes')) as $note) {
            $noteId = Input::refId($note);
            if ($noteId === null) {
                $this->addNote($issueId, $note);
                continue;
            }
            $current = $this->db->one('SELECT * FROM notes WHERE id = ? AND issue_id = ?', [$noteId, $issueId]);
            if ($current === null) {
                throw Fault::notFound('Issue note', $noteId);
            }
            $this->updateNote($current, $note);
        }
        foreach (Input::items(Input::get($issue, 'custom_fields')) as $value) {
            $this->setCustomField($issueId, $projectId, $value);
        }
        if (Input::has($issue, 'monitors')) {
            $before = array_map('intval', $this->db->column('SELECT user_id FROM monitors WHERE issue_id = ?', [$issueId]));
            $after = [];
            foreach (Input::items($issue->monitors) as $account) {
                $userId = $this->userFromRef($account);
                if ($userId !== null) {
                    $after[] = $userId;
                }
            }
            $after = array_values(array_unique($after));
            $log = $this->history();
            foreach (array_diff($before, $after) as $gone) {
                $this->db->run('DELETE FROM monitors WHERE issue_id = ? AND user_id = ?', [$issueId, $gone]);
                $log->event($issueId, History::MONITOR_REMOVED, '', (string)$gone);
            }
            foreach (array_diff($after, $before) as $new) {
                $this->db->run('INSERT INTO monitors (issue_id, user_id) VALUES (?, ?)', [$issueId, $new]);
                $log->event($issueId, History::MONITOR_ADDED, '', '', (string)$new);
            }
        }
        if (Input::has($issue, 'tags')) {
            $tagIds = [];
            foreach (Input::items($issue->tags) as $ref) {
                $tagId = $this->tagFromRef($ref, '');
                if ($tagId !== null) {
                    $tagIds[] = $tagId;
                }
            }
            $this->replaceTags($issueId, $tagIds);
        }
    }

    private function addNote(int $issueId, object $note): int
    {
        $text = Input::text(Input::get($note, 'text'));
        if (trim($text) === '') {
            throw Fault::client('Note text must not be empty.');
        }
        $now = Dates::now();
        $id = $this->db->insert('notes', [
            'issue_id' => $issueId,
            'reporter_id' => $this->userFromRef(Input::get($note, 'reporter')) ?? $this->ctx->userId(),
            'text' => $text,
            'view_state' => Input::enumValue(Input::get($note, 'view_state'), 'view_state', 'view state') ?? 10,
            'date_submitted' => $now,
            'last_modified' => $now,
            'time_tracking' => Input::int(Input::get($note, 'time_tracking')),
            'note_type' => Input::int(Input::get($note, 'note_type')),
            'note_attr' => Input::text(Input::get($note, 'note_attr')),
        ]);
        $this->history()->event($issueId, History::NOTE_ADDED, '', '', History::noteId($id));
        return $id;
    }

    /** Applies the members $note carries to the stored note; unchanged notes stay untouched. */
    private function updateNote(array $current, object $note): void
    {
        $set = [];
        if (Input::has($note, 'text')) {
            $set['text'] = Input::text($note->text);
            if (trim($set['text']) === '') {
                throw Fault::client('Note text must not be empty.');
            }
        }
        $viewState = Input::enumValue(Input::get($note, 'view_state'), 'view_state', 'view state');
        if ($viewState !== null) {
            $set['view_state'] = $viewState;
        }
        foreach (['time_tracking', 'note_type'] as $m) {
            if (Input::has($note, $m)) {
                $set[$m] = Input::int($note->$m);
            }
        }
        if (Input::has($note, 'note_attr')) {
            $set['note_attr'] = Input::text($note->note_attr);
        }
        $changed = array_filter($set, fn ($v, $k) => (string)$current[$k] !== (string)$v, ARRAY_FILTER_USE_BOTH);
        if ($changed !== []) {
            $changed['last_modified'] = Dates::now();
            $this->db->updateById('notes', (int)$current['id'], $changed);
            $this->history()->event((int)$current['issue_id'], History::NOTE_EDITED, '', '', History::noteId((int)$current['id']));
        }
    }

    private function setCustomField(int $issueId, int $projectId, object $value): void
    {
        $ref = Input::get($value, 'field');
        $fieldId = Input::refId($ref);
        if ($fieldId === null && ($name = Input::refName($ref)) !== null) {
            $fieldId = (int)$this->db->value('SELECT id FROM custom_fields WHERE name = ?', [$name]) ?: null;
            if ($fieldId === null) {
                throw Fault::notFound('Custom field', $name);
            }
        }
        if ($fieldId === null) {
            return;
        }
        $linked = $this->db->value(
            'SELECT 1 FROM custom_field_projects WHERE field_id = ? AND project_id = ?', [$fieldId, $projectId]
        );
        if ($linked === null) {
            throw Fault::client(sprintf("Custom field '%d' is not linked to project '%d'.", $fieldId, $projectId));
        }
        $new = Input::text(Input::get($value, 'value'));
        $old = (string)$this->db->value(
            'SELECT value FROM custom_field_values WHERE field_id = ? AND issue_id = ?', [$fieldId, $issueId]
        );
        if ($old === $new) {
            return;
        }
        $this->db->run(
            'INSERT INTO custom_field_values (field_id, issue_id, value) VALUES (?, ?, ?)
             ON CONFLICT (field_id, issue_id) DO UPDATE SET value = excluded.value',
            [$fieldId, $issueId, $new]
        );
        $name = (string)$this->db->value('SELECT name FROM custom_fields WHERE id = ?', [$fieldId]);
        $this->history()->event($issueId, History::FIELD_CHANGED, $name, $old, $new);
    }

    /** @param list<int> $tagIds */
    private function replaceTags(int $issueId, array $tagIds): void
    {
        $keep = array_values(array_unique($tagIds));
        $existing = array_map('intval', $this->db->column('SELECT tag_id FROM issue_tags WHERE issue_id = ?', [$issueId]));
        $log = $this->history();
        $tagName = fn (int $tagId) => (string)$this->db->value('SELECT name FROM tags WHERE id = ?', [$tagId]);
        foreach (array_diff($existing, $keep) as $gone) {
            $this->db->run('DELETE FROM issue_tags WHERE issue_id = ? AND tag_id = ?', [$issueId, $gone]);
            $log->event($issueId, History::TAG_DETACHED, '', $tagName($gone));
        }
        foreach (array_diff($keep, $existing) as $new) {
            $this->db->insert('issue_tags', [
                'issue_id' => $issueId, 'tag_id' => $new, 'user_id' => $this->ctx->userId(),
                'date_attached' => Dates::now(),
            ]);
            $log->event($issueId, History::TAG_ATTACHED, '', '', $tagName($new));
        }
    }

    /** A tag named by id (must exist) or by name (created when new). */
    private function tagFromRef(object $ref, string $description): ?int
    {
        $id = Input::refId($ref);
        if ($id !== null) {
            if ($this->db->value('SELECT id FROM tags WHERE id = ?', [$id]) === null) {
                throw Fault::notFound('Tag', $id);
            }
            return $id;
        }
        $name = Input::refName($ref);
        if ($name === null) {
            return null;
        }
        $found = $this->db->value('SELECT id FROM tags WHERE name = ?', [$name]);
        if ($found !== null) {
            return (int)$found;
        }
        $now = Dates::now();
        return $this->db->insert('tags', [
            'user_id' => $this->ctx->userId(), 'name' => $name, 'description' => $description,
            'date_created' => $now, 'date_updated' => $now,
        ]);
    }

    private function projectFromRef(mixed $ref): ?int
    {
        if (!is_object($ref)) {
            return null;
        }
        $id = Input::refId($ref);
        if ($id !== null) {
            return (int)$this->requireProject($id)['id'];
        }
        $name = Input::refName($ref);
        if ($name !== null) {
            $found = $this->db->value('SELECT id FROM projects WHERE name = ?', [$name]);
            if ($found === null) {
                throw Fault::notFound('Project', $name);
            }
            return (int)$found;
        }
        return null;
    }

    /** An empty category is allowed; any other must belong to the project or a parent of it. */
    private function checkCategory(int $projectId, string $category): void
    {
        if ($category === '') {
            return;
        }
        $ids = $this->projectAndAncestors($projectId);
        $found = $this->db->value(
            'SELECT 1 FROM categories WHERE name = ? AND project_id IN (' . self::marks(count($ids)) . ')',
            [$category, ...$ids]
        );
        if ($found === null) {
            throw Fault::client(sprintf("Category '%s' does not exist in project '%d'.", $category, $projectId));
        }
    }

    private function dateOrNull(mixed $value, string $member): ?string
    {
        if ($value === null) {
            return null;
        }
        $date = Dates::normalise($value);
        if ($date === null) {
            throw Fault::client(sprintf("Invalid %s '%s'.", $member, Input::text($value)));
        }
        return $date;
    }

    private function requireNote(mixed $noteId): array
    {
        $row = $this->db->one('SELECT * FROM notes WHERE id = ?', [Input::int($noteId)]);
        if ($row === null) {
            throw Fault::notFound('Issue note', Input::int($noteId));
        }
        return $row;
    }

    private function requireAttachment(mixed $fileId): array
    {
        $row = $this->db->one('SELECT id, issue_id, filename FROM issue_files WHERE id = ?', [Input::int($fileId)]);
        if ($row === null) {
            throw Fault::notFound('Issue attachment', Input::int($fileId));
        }
        return $row;
    }

    private function projectOfIssue(int $issueId): int
    {
        return (int)$this->db->value('SELECT project_id FROM issues WHERE id = ?', [$issueId]);
    }

    private function touch(int $issueId): void
    {
        $this->db->run('UPDATE issues SET last_updated = ? WHERE id = ?', [Dates::now(), $issueId]);
    }
}
