<?php
declare(strict_types=1);

/** Names of a project tree, nested as [name => [children]]. */
function tree(array $projects): array
{
    $out = [];
    foreach ($projects as $p) {
        $out[$p->name] = tree($p->subprojects);
    }
    return $out;
}

return [
    'project tree' => function (Harness $t, array $env) {
        $tidewater = ['Tidewater' => ['Tidewater Core' => ['Tidewater Core Plugins' => []], 'Tidewater Docs' => []]];
        $ferry = ['Ferry Booking' => []];
        $rest = ['Lantern Works' => ['Lantern Mobile' => []], 'Sandbox' => []] + $tidewater;
        $rows = [
            ['reporter', $ferry + $rest],
            ['dev', $ferry + ['Harbor Internal' => []] + $rest],
            ['admin', $ferry + ['Harbor Internal' => []] + $rest],
        ];
        foreach ($rows as [$who, $expected]) {
            $t->eq(tree($env[$who]->mc_projects_get_user_accessible()), $expected, "accessible to $who");
        }
        $p = array_values(array_filter($env['dev']->mc_projects_get_user_accessible(), fn ($x) => $x->id === 1))[0];
        $t->eq([$p->status->name, $p->view_state->name, $p->access_min->name, $p->enabled, $p->inherit_global],
            ['release', 'public', 'viewer', true, true], 'project members');
        $t->eq($env['dev']->mc_project_get_all_subprojects(1), ['2', '3', '4'], 'all subprojects of 1');
        $t->eq($env['dev']->mc_project_get_all_subprojects(2), ['3'], 'all subprojects of 2');
        $t->eq($env['dev']->mc_project_get_all_subprojects(5), [], 'no subprojects');
        $t->eq($env['dev']->mc_project_get_id_from_name('Tidewater Docs'), 4, 'id from name');
        $t->eq($env['dev']->mc_project_get_id_from_name('Atlantis'), 0, 'unknown name gives 0');
    },
    'issue paging' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $all = ids($d->mc_project_get_issues(1, 1, -1));
        $expected = [12940, 12939, 12938, 12937, 12935, 12934, 12933, 12932, 12931, 12930, 12929, 12928, 12927, 12926, 12925];
        $t->eq($all, $expected, 'project 1 with subprojects, newest first');
        $t->eq(ids($d->mc_project_get_issues(1, 1, 0)), $expected, 'per_page 0 means all');
        $pages = [];
        foreach ([1, 2, 3, 4] as $page) {
            $pages[$page] = ids($d->mc_project_get_issues(1, $page, 4));
        }
        $t->eq(array_map('count', $pages), [1 => 4, 2 => 4, 3 => 4, 4 => 3], 'page sizes');
        $t->eq(array_merge(...array_values($pages)), $expected, 'pages in order without gaps or repeats');
        $t->eq($d->mc_project_get_issues(1, 5, 4), [], 'page past the end is empty');
        $t->eq(ids($d->mc_project_get_issues(1, 0, 4)), $pages[1], 'page 0 reads as page 1');
        $headers = $d->mc_project_get_issue_headers(1, 2, 4);
        $t->eq(ids($headers), $pages[2], 'headers page matches issues page');
        $h = array_values(array_filter($d->mc_project_get_issue_headers(1, 1, -1), fn ($x) => $x->id === 12938))[0];
        $t->eq([$h->project, $h->status, $h->handler, $h->reporter, $h->priority, $h->attachments_count, $h->notes_count,
                $h->category, $h->view_state, $h->resolution, $h->severity],
            [1, 50, 2, 3, 40, 2, 3, 'UI', 10, 10, 60], 'header of 12938');
        $t->eq(ids($d->mc_project_get_issues(2, 1, 10)), [12939, 12932, 12930, 12928], 'project 2 with its subproject');
        $t->eq(ids($d->mc_project_get_issue_headers(6, 1, 10)), [], 'project without issues');
        $t->fault(fn () => $d->mc_project_get_issues(77, 1, 10), "Project '77' does not exist.", 'unknown project');
    },
    'users' => function (Harness $t, array $env) {
        $rows = [
            [1, 55, ['ossian', 'tarnwick', 'username']],
            [1, 10, ['ossian', 'pellow', 'tarnwick', 'username']],
            [1, 90, ['tarnwick']],
            [4, 40, ['ossian', 'pellow', 'tarnwick', 'username']],
        ];
        foreach ($rows as [$project, $access, $names]) {
            $users = $env['dev']->mc_project_get_users($project, $access);
            $t->eq(array_map(fn ($u) => $u->name, $users), $names, "project $project access $access");
        }
        $u = $env['dev']->mc_project_get_users(1, 90)[0];
        $t->eq([$u->id, $u->real_name, $u->email], [1, 'Tarn Wick', 'tarnwick@trackdesk.invalid'], 'account members');
    },
    'categories' => function (Harness $t, array $env) {
        $m = $env['manager'];
        $t->eq($m->mc_project_get_categories(1), ['Backend', 'General', 'UI'], 'seeded categories');
        $cid = $m->mc_project_add_category(5, 'Ideas');
        $t->ok($cid > 0, 'add returns the id');
        $t->eq($m->mc_project_get_categories(5), ['General', 'Ideas'], 'added');
        $t->fault(fn () => $m->mc_project_add_category(5, 'Ideas'), "Category 'Ideas' already exists in project '5'.", 'duplicate');
        $issue = $m->mc_issue_add((object)['project' => (object)['id' => 5], 'summary' => 'Categorised', 'category' => 'Ideas']);
        $t->eq($m->mc_project_rename_category_by_name(5, 'Ideas', 'Proposals', 2), $cid, 'rename returns the id');
        $t->eq($m->mc_project_get_categories(5), ['General', 'Proposals'], 'renamed');
        $t->eq($m->mc_issue_get($issue)->category, 'Proposals', 'issue follows the rename');
        $t->eq($m->mc_project_delete_category(5, 'Proposals'), $cid, 'delete returns the id');
        $t->eq($m->mc_project_get_categories(5), ['General'], 'deleted');
        $t->eq($m->mc_issue_get($issue)->category, '', 'issue left without category');
        $t->fault(fn () => $m->mc_project_delete_category(5, 'Proposals'), "Category 'Proposals' does not exist.", 'delete twice');
        $t->fault(fn () => $m->mc_project_rename_category_by_name(5, 'Nope', 'X', 0), "Category 'Nope' does not exist.", 'rename unknown');
        $t->fault(fn () => $env['dev']->mc_project_add_category(5, 'Dev'), 'Access denied', 'developer cannot add categories');
        $m->mc_issue_delete($issue);
    },
    'versions' => function (Harness $t, array $env) {
        $m = $env['manager'];
        $names = fn (array $v) => array_map(fn ($x) => $x->name, $v);
        $t->eq($names($m->mc_project_get_versions(1)), ['2.0.0', '1.2.0', '1.1.0', '1.0.0'], 'all, newest first');
        $t->eq($names($m->mc_project_get_released_versions(1)), ['1.1.0', '1.0.0'], 'released');
        $t->eq($names($m->mc_project_get_unreleased_versions(1)), ['2.0.0', '1.2.0'], 'unreleased');
        $v = $m->mc_project_get_versions(1)[3];
        $t->eq([$v->project_id, $v->date_order, $v->released, $v->obsolete, $v->description],
            [1, '2023-06-01T12:00:00Z', true, true, 'First public release.'], 'version members');

        $id = $m->mc_project_version_add((object)['project_id' => 5, 'name' => '0.1', 'description' => 'Draft',
            'date_order' => '2026-01-02T03:04:05+02:00', 'released' => false]);
        $got = $m->mc_project_get_versions(5)[0];
        $t->eq([$got->id, $got->name, $got->date_order, $got->released, $got->obsolete],
            [$id, '0.1', '2026-01-02T01:04:05Z', false, false], 'added version');
        $t->eq($m->mc_project_version_update($id, (object)['released' => true, 'name' => '0.1.0']), true, 'update');
        $got = $m->mc_project_get_released_versions(5)[0];
        $t->eq([$got->name, $got->description, $got->date_order], ['0.1.0', 'Draft', '2026-01-02T01:04:05Z'], 'only sent members changed');
        $t->fault(fn () => $m->mc_project_version_add((object)['project_id' => 5, 'name' => '0.1.0']),
            "Version '0.1.0' already exists in project '5'.", 'duplicate name');
        $t->fault(fn () => $m->mc_project_version_add((object)['project_id' => 77, 'name' => 'x']), "Project '77' does not exist.", 'unknown project');
        $t->eq($m->mc_project_version_delete($id), true, 'delete');
        $t->eq($m->mc_project_get_versions(5), [], 'gone');
        $t->fault(fn () => $m->mc_project_version_delete($id), "Version '$id' does not exist.", 'delete twice');
        $t->fault(fn () => $m->mc_project_version_update(999, (object)['name' => 'x']), "Version '999' does not exist.", 'update unknown');
    },
    'documents and custom fields' => function (Harness $t, array $env) {
        $m = $env['manager'];
        $docs = $m->mc_project_get_attachments(1);
        $t->eq(array_map(fn ($x) => [$x->filename, $x->title, $x->content_type, $x->size], $docs),
            [['roadmap.txt', 'Roadmap', 'text/plain', 74], ['logo.png', 'Logo', 'image/png', 264]], 'seeded documents');
        $t->eq($m->mc_project_attachment_get(2), Seeder::binarySample(), 'seeded bytes');
        $bytes = random_bytes(3000) . "\0\r\n\xff";
        $id = $m->mc_project_attachment_add(5, 'blob.bin', 'Blob', 'Random bytes', '', $bytes);
        $t->eq($m->mc_project_attachment_get($id), $bytes, 'bytes round trip');
        $d = $m->mc_project_get_attachments(5)[0];
        $t->eq([$d->id, $d->filename, $d->title, $d->description, $d->content_type, $d->size, $d->user_id],
            [$id, 'blob.bin', 'Blob', 'Random bytes', 'application/octet-stream', 3004, 4], 'listed');
        $t->eq($m->mc_project_attachment_delete($id), true, 'delete');
        $t->fault(fn () => $m->mc_project_attachment_get($id), "Project attachment '$id' does not exist.", 'gone');
        $t->fault(fn () => $m->mc_project_attachment_delete($id), "Project attachment '$id' does not exist.", 'delete twice');

        $fields = $m->mc_project_get_custom_fields(1);
        $t->eq(array_map(fn ($f) => [$f->field->name, $f->type], $fields), [['Browser', 6], ['Customer', 0], ['Estimate', 1]], 'fields of 1');
        $t->eq([$fields[0]->possible_values, $fields[0]->require_report, $fields[2]->valid_regexp, $fields[2]->length_max, $fields[2]->advanced],
            ['Firefox|Chromium|Safari|Other', true, '^[0-9]+$', 4, true], 'definition members');
        $t->eq(array_map(fn ($f) => $f->field->name, $m->mc_project_get_custom_fields(2)), ['Customer'], 'fields of 2');
        $t->eq($m->mc_project_get_custom_fields(5), [], 'no fields');
    },
    'add, update, delete projects' => function (Harness $t, array $env) {
        $a = $env['admin'];
        $id = $a->mc_project_add((object)['name' => 'Lighthouse', 'description' => 'Beacons',
            'status' => (object)['name' => 'stable'], 'view_state' => (object)['id' => 10],
            'subprojects' => [(object)['id' => 5]]]);
        $t->eq($a->mc_project_get_id_from_name('Lighthouse'), $id, 'added');
        $p = array_values(array_filter($a->mc_projects_get_user_accessible(), fn ($x) => $x->id === $id))[0];
        $t->eq([$p->status->name, $p->description, $p->enabled, tree($p->subprojects)],
            ['stable', 'Beacons', true, ['Sandbox' => []]], 'read back, Sandbox moved below it');
        $t->fault(fn () => $a->mc_project_add((object)['name' => 'Lighthouse']), "Project name 'Lighthouse' is already in use.", 'duplicate name');
        $t->fault(fn () => $a->mc_project_add((object)['description' => 'x']), 'Project name must not be empty.', 'nameless');
        $t->fault(fn () => $env['dev']->mc_project_add((object)['name' => 'Mine']), 'Access denied', 'developer cannot add projects');

        $t->eq($a->mc_project_update($id, (object)['name' => 'Lighthouse 2', 'enabled' => false]), true, 'update');
        $p = array_values(array_filter($a->mc_projects_get_user_accessible(), fn ($x) => $x->id === $id))[0];
        $t->eq([$p->name, $p->enabled, $p->description, $p->status->name], ['Lighthouse 2', false, 'Beacons', 'stable'], 'only sent members changed');
        $t->fault(fn () => $a->mc_project_update($id, (object)['subprojects' => [(object)['id' => $id]]]),
            "Project '$id' cannot be a subproject of '$id'.", 'no cycles');
        $t->fault(fn () => $a->mc_project_update(77, (object)['name' => 'x']), "Project '77' does not exist.", 'update unknown');

        $t->eq($a->mc_project_delete($id), true, 'delete');
        $t->eq($a->mc_project_get_id_from_name('Lighthouse 2'), 0, 'gone');
        $t->ok(array_key_exists('Sandbox', tree($a->mc_projects_get_user_accessible())), 'its subproject is top-level again');
        $t->fault(fn () => $a->mc_project_delete($id), "Project '$id' does not exist.", 'delete twice');

        $tmp = $a->mc_project_add((object)['name' => 'Short-lived']);
        $issue = $a->mc_issue_add((object)['project' => (object)['id' => $tmp], 'summary' => 'Doomed']);
        $a->mc_project_delete($tmp);
        $t->eq($a->mc_issue_exists($issue), false, 'a deleted project takes its issues along');
    },
];
