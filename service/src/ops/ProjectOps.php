<?php
declare(strict_types=1);

/** Projects and what belongs to them: categories, versions, documents, custom fields. */
final class ProjectOps extends Operations
{
    public function mc_project_add($project): int
    {
        $this->requireAccess(Enums::ACCESS_ADMINISTRATOR);
        if (!is_object($project)) {
            throw Fault::client('Project data is missing.');
        }
        if (trim(Input::text(Input::get($project, 'name'))) === '') {
            throw Fault::client('Project name must not be empty.');
        }
        $row = $this->projectColumns($project, 0);
        return $this->db->transaction(function () use ($project, $row) {
            $id = $this->db->insert('projects', $row);
            if (Input::has($project, 'subprojects')) {
                $this->setSubprojects($id, $project->subprojects);
            }
            return $id;
        });
    }

    public function mc_project_delete($project_id): bool
    {
        $this->requireAccess(Enums::ACCESS_ADMINISTRATOR);
        $project = $this->requireProject($project_id);
        $id = (int)$project['id'];
        $this->db->transaction(function () use ($id) {
            $this->db->run('DELETE FROM filters WHERE project_id = ?', [$id]);
            $this->db->run('DELETE FROM user_prefs WHERE project_id = ?', [$id]);
            // Subprojects become top-level projects (ON DELETE SET NULL).
            $this->db->run('DELETE FROM projects WHERE id = ?', [$id]);
        });
        return true;
    }

    public function mc_project_update($project_id, $project): bool
    {
        $current = $this->requireProject($project_id);
        $id = (int)$current['id'];
        $this->requireAccess(Enums::ACCESS_MANAGER, $id);
        if (!is_object($project)) {
            throw Fault::client('Project data is missing.');
        }
        $set = $this->projectColumns($project, $id);
        $this->db->transaction(function () use ($id, $set, $project) {
            $this->db->updateById('projects', $id, $set);
            if (Input::has($project, 'subprojects')) {
                $this->setSubprojects($id, $project->subprojects);
            }
        });
        return true;
    }

    public function mc_project_get_id_from_name($project_name): int
    {
        return (int)$this->db->value('SELECT id FROM projects WHERE name = ?', [Input::text($project_name)]);
    }

    public function mc_project_get_issues($project_id, $page_number, $per_page): array
    {
        $rows = $this->issueRows($this->projectScope($project_id), '', [], $page_number, $per_page);
        return array_map(fn (array $r) => $this->records->issue($r), $rows);
    }

    public function mc_project_get_issue_headers($project_id, $page_number, $per_page): array
    {
        $rows = $this->issueRows($this->projectScope($project_id), '', [], $page_number, $per_page, true);
        return array_map(fn (array $r) => $this->records->issueHeader($r), $rows);
    }

    /** Enabled users whose access to the project is at least $access. */
    public function mc_project_get_users($project_id, $access): array
    {
        $project = $this->requireProject($project_id);
        $ids = $this->db->column(
            'SELECT u.id FROM users u
               LEFT JOIN project_users pu ON pu.user_id = u.id AND pu.project_id = ?
              WHERE u.enabled = 1 AND COALESCE(pu.access_level, u.access_level) >= ?
              ORDER BY u.username',
            [(int)$project['id'], Input::int($access)]
        );
        return array_map(fn ($id) => $this->records->account((int)$id), $ids);
    }

    public function mc_projects_get_user_accessible(): array
    {
        $visible = fn (array $p) => $this->canSeeProject($p);
        $top = array_filter($this->db->all('SELECT * FROM projects WHERE parent_id IS NULL ORDER BY name'), $visible);
        return array_values(array_map(fn (array $p) => $this->records->project($p, $visible), $top));
    }

    public function mc_project_get_categories($project_id): array
    {
        $project = $this->requireProject($project_id);
        return array_map('strval', $this->db->column(
            'SELECT name FROM categories WHERE project_id = ? ORDER BY name', [(int)$project['id']]
        ));
    }

    /** Returns the new category's id. */
    public function mc_project_add_category($project_id, $p_category_name): int
    {
        $project = $this->requireProject($project_id);
        $this->requireAccess(Enums::ACCESS_MANAGER, (int)$project['id']);
        $name = trim(Input::text($p_category_name));
        if ($name === '') {
            throw Fault::client('Category name must not be empty.');
        }
        if ($this->categoryId((int)$project['id'], $name) !== null) {
            throw Fault::client(sprintf("Category '%s' already exists in project '%d'.", $name, $project['id']));
        }
        return $this->db->insert('categories', ['project_id' => (int)$project['id'], 'name' => $name]);
    }

    /** Returns the deleted category's id; its issues are left without a category. */
    public function mc_project_delete_category($project_id, $p_category_name): int
    {
        $project = $this->requireProject($project_id);
        $pid = (int)$project['id'];
        $this->requireAccess(Enums::ACCESS_MANAGER, $pid);
        $name = Input::text($p_category_name);
        $id = $this->categoryId($pid, $name) ?? throw Fault::notFound('Category', $name);
        $this->db->transaction(function () use ($pid, $id, $name) {
            $this->db->run('UPDATE issues SET category = ? WHERE project_id = ? AND category = ?', ['', $pid, $name]);
            $this->db->run('DELETE FROM categories WHERE id = ?', [$id]);
        });
        return $id;
    }

    /** Returns the renamed category's id; its issues follow the new name. */
    public function mc_project_rename_category_by_name($project_id, $p_category_name, $p_category_name_new, $p_assigned_to): int
    {
        $project = $this->requireProject($project_id);
        $pid = (int)$project['id'];
        $this->requireAccess(Enums::ACCESS_MANAGER, $pid);
        $old = Input::text($p_category_name);
        $new = trim(Input::text($p_category_name_new));
        $id = $this->categoryId($pid, $old) ?? throw Fault::notFound('Category', $old);
        if ($new === '') {
            throw Fault::client('Category name must not be empty.');
        }
        $clash = $this->categoryId($pid, $new);
        if ($clash !== null && $clash !== $id) {
            throw Fault::client(sprintf("Category '%s' already exists in project '%d'.", $new, $pid));
        }
        $assignee = Input::int($p_assigned_to);
        if ($assignee !== 0 && $this->db->value('SELECT 1 FROM users WHERE id = ?', [$assignee]) === null) {
            throw Fault::notFound('User', $assignee);
        }
        $this->db->transaction(function () use ($pid, $id, $old, $new, $assignee) {
            $this->db->updateById('categories', $id, ['name' => $new, 'user_id' => $assignee]);
            $this->db->run('UPDATE issues SET category = ? WHERE project_id = ? AND category = ?', [$new, $pid, $old]);
        });
        return $id;
    }

    public function mc_project_get_versions($project_id): array
    {
        return $this->versions($project_id, '');
    }

    public function mc_project_get_released_versions($project_id): array
    {
        return $this->versions($project_id, ' AND released = 1');
    }

    public function mc_project_get_unreleased_versions($project_id): array
    {
        return $this->versions($project_id, ' AND released = 0');
    }

    public function mc_project_version_add($version): int
    {
        if (!is_object($version)) {
            throw Fault::client('Version data is missing.');
        }
        $project = $this->requireProject(Input::get($version, 'project_id'));
        $this->requireAccess(Enums::ACCESS_MANAGER, (int)$project['id']);
        $row = $this->versionColumns($version, (int)$project['id'], 0);
        if (($row['name'] ?? '') === '') {
            throw Fault::client('Version name must not be empty.');
        }
        $row += ['project_id' => (int)$project['id'], 'date_order' => Dates::now()];
        return $this->db->insert('versions', $row);
    }

    public function mc_project_version_update($version_id, $version): bool
    {
        $current = $this->requireVersion($version_id);
        $this->requireAccess(Enums::ACCESS_MANAGER, (int)$current['project_id']);
        if (!is_object($version)) {
            throw Fault::client('Version data is missing.');
        }
        $projectId = (int)$current['project_id'];
        if (Input::has($version, 'project_id') && Input::int($version->project_id) !== 0) {
            $projectId = (int)$this->requireProject($version->project_id)['id'];
        }
        $set = $this->versionColumns($version, $projectId, (int)$current['id']);
        if (isset($set['name']) && $set['name'] === '') {
            throw Fault::client('Version name must not be empty.');
        }
        if ($projectId !== (int)$current['project_id']) {
            $set['project_id'] = $projectId;
        }
        $this->db->updateById('versions', (int)$current['id'], $set);
        return true;
    }

    public function mc_project_version_delete($version_id): bool
    {
        $current = $this->requireVersion($version_id);
        $this->requireAccess(Enums::ACCESS_MANAGER, (int)$current['project_id']);
        $this->db->run('DELETE FROM versions WHERE id = ?', [(int)$current['id']]);
        return true;
    }

    public function mc_project_get_attachments($project_id): array
    {
        $project = $this->requireProject($project_id);
        $rows = $this->db->all(
            'SELECT id, filename, title, description, size, content_type, date_submitted, user_id
               FROM project_files WHERE project_id = ? ORDER BY id', [(int)$project['id']]
        );
        return array_map(fn (array $r) => $this->records->projectAttachment($r), $rows);
    }

    public function mc_project_get_custom_fields($project_id): array
    {
        $project = $this->requireProject($project_id);
        $rows = $this->db->all(
            'SELECT f.* FROM custom_field_projects p JOIN custom_fields f ON f.id = p.field_id
              WHERE p.project_id = ? ORDER BY p.sequence, f.id', [(int)$project['id']]
        );
        return array_map(fn (array $r) => $this->records->customFieldDefinition($r), $rows);
    }

    public function mc_project_attachment_get($project_attachment_id): string
    {
        $id = $this->requireProjectFile($project_attachment_id)['id'];
        return (string)$this->db->value('SELECT content FROM project_files WHERE id = ?', [(int)$id]);
    }

    public function mc_project_attachment_add($project_id, $name, $title, $description, $file_type, $content): int
    {
        $project = $this->requireProject($project_id);
        $this->requireAccess(Enums::ACCESS_MANAGER, (int)$project['id']);
        $filename = Input::text($name);
        if (trim($filename) === '') {
            throw Fault::client('File name must not be empty.');
        }
        $bytes = is_string($content) ? $content : '';
        $type = Input::text($file_type);
        return $this->db->insert('project_files', [
            'project_id' => (int)$project['id'],
            'filename' => $filename,
            'title' => Input::text($title),
            'description' => Input::text($description),
            'content_type' => $type === '' ? 'application/octet-stream' : $type,
            'size' => strlen($bytes),
            'date_submitted' => Dates::now(),
            'user_id' => $this->ctx->userId(),
            'blob:content' => $bytes,
        ]);
    }

    public function mc_project_attachment_delete($project_attachment_id): bool
    {
        $file = $this->requireProjectFile($project_attachment_id);
        $this->requireAccess(Enums::ACCESS_MANAGER, (int)$file['project_id']);
        $this->db->run('DELETE FROM project_files WHERE id = ?', [(int)$file['id']]);
        return true;
    }

    /** Ids (as texts) of every project below the given one, depth first. */
    public function mc_project_get_all_subprojects($project_id): array
    {
        $project = $this->requireProject($project_id);
        return array_map('strval', $this->descendants((int)$project['id']));
    }

    /** The project and all its subprojects; 0 means every project. */
    private function projectScope(mixed $projectId): array
    {
        if (Input::int($projectId) === 0) {
            return array_map('intval', $this->db->column('SELECT id FROM projects'));
        }
        $project = $this->requireProject($projectId);
        return [(int)$project['id'], ...$this->descendants((int)$project['id'])];
    }

    private function projectColumns(object $project, int $id): array
    {
        $set = [];
        if (Input::has($project, 'name')) {
            $set['name'] = trim(Input::text($project->name));
            if ($set['name'] === '') {
                throw Fault::client('Project name must not be empty.');
            }
            $clash = $this->db->value('SELECT id FROM projects WHERE name = ? AND id <> ?', [$set['name'], $id]);
            if ($clash !== null) {
                throw Fault::client(sprintf("Project name '%s' is already in use.", $set['name']));
            }
        }
        $enums = ['status' => 'project_status', 'view_state' => 'project_view_state', 'access_min' => 'access_levels'];
        foreach ($enums as $m => $list) {
            $value = Input::enumValue(Input::get($project, $m), $list, str_replace('_', ' ', $m));
            if ($value !== null) {
                $set[$m] = $value;
            }
        }
        foreach (['enabled', 'inherit_global'] as $m) {
            if (Input::has($project, $m)) {
                $set[$m] = Input::bool($project->$m) ? 1 : 0;
            }
        }
        foreach (['file_path', 'description'] as $m) {
            if (Input::has($project, $m)) {
                $set[$m] = Input::text($project->$m);
            }
        }
        return $set;
    }

    /**
     * Makes the listed projects (by id) the children of $parentId; children
     * that are not listed become top-level projects.
     */
    private function setSubprojects(int $parentId, mixed $subprojects): void
    {
        $ids = [];
        foreach (Input::items($subprojects) as $sub) {
            $id = Input::refId($sub);
            if ($id === null) {
                continue;
            }
            $this->requireProject($id);
            if (in_array($id, $this->projectAndAncestors($parentId), true)) {
                throw Fault::client(sprintf("Project '%d' cannot be a subproject of '%d'.", $id, $parentId));
            }
            $ids[] = $id;
        }
        foreach ($this->db->column('SELECT id FROM projects WHERE parent_id = ?', [$parentId]) as $child) {
            if (!in_array((int)$child, $ids, true)) {
                $this->db->updateById('projects', (int)$child, ['parent_id' => null]);
            }
        }
        foreach ($ids as $id) {
            $this->db->updateById('projects', $id, ['parent_id' => $parentId]);
        }
    }

    private function versions(mixed $projectId, string $condition): array
    {
        $project = $this->requireProject($projectId);
        $rows = $this->db->all(
            'SELECT * FROM versions WHERE project_id = ?' . $condition . ' ORDER BY date_order DESC, id DESC',
            [(int)$project['id']]
        );
        return array_map(fn (array $r) => $this->records->version($r), $rows);
    }

    private function versionColumns(object $version, int $projectId, int $id): array
    {
        $set = [];
        if (Input::has($version, 'name')) {
            $set['name'] = trim(Input::text($version->name));
            $clash = $this->db->value(
                'SELECT id FROM versions WHERE project_id = ? AND name = ? AND id <> ?', [$projectId, $set['name'], $id]
            );
            if ($clash !== null) {
                throw Fault::client(sprintf("Version '%s' already exists in project '%d'.", $set['name'], $projectId));
            }
        }
        if (Input::has($version, 'description')) {
            $set['description'] = Input::text($version->description);
        }
        foreach (['released', 'obsolete'] as $m) {
            if (Input::has($version, $m)) {
                $set[$m] = Input::bool($version->$m) ? 1 : 0;
            }
        }
        if (Input::has($version, 'date_order') && $version->date_order !== null) {
            $set['date_order'] = Dates::normalise($version->date_order)
                ?? throw Fault::client(sprintf("Invalid date_order '%s'.", Input::text($version->date_order)));
        }
        return $set;
    }

    private function categoryId(int $projectId, string $name): ?int
    {
        $id = $this->db->value('SELECT id FROM categories WHERE project_id = ? AND name = ?', [$projectId, $name]);
        return $id === null ? null : (int)$id;
    }

    private function requireVersion(mixed $versionId): array
    {
        $row = $this->db->one('SELECT * FROM versions WHERE id = ?', [Input::int($versionId)]);
        return $row ?? throw Fault::notFound('Version', Input::int($versionId));
    }

    private function requireProjectFile(mixed $fileId): array
    {
        $row = $this->db->one('SELECT id, project_id FROM project_files WHERE id = ?', [Input::int($fileId)]);
        return $row ?? throw Fault::notFound('Project attachment', Input::int($fileId));
    }
}
