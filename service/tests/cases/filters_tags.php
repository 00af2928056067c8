<?php
declare(strict_types=1);

return [
    'filters' => function (Harness $t, array $env) {
        $names = fn (array $f) => array_map(fn ($x) => $x->name, $f);
        $rows = [
            ['dev', 1, ['Assigned to me', 'Open issues']],
            ['admin', 1, ['Admin drafts', 'Open issues']],
            ['dev', 0, ['Assigned to me', 'Crashes and blockers', 'Ferry: to verify', 'Ferry: unassigned',
                'Lantern: open crashes', 'My lantern work', 'Open issues']],
            ['dev', 9, ['Ferry: to verify', 'Ferry: unassigned']],
            ['reporter', 5, []],
        ];
        foreach ($rows as [$who, $project, $expected]) {
            $t->eq($names($env[$who]->mc_filter_get($project)), $expected, "filters of project $project for $who");
        }
        $f = $env['dev']->mc_filter_get(1)[0];
        $t->eq([$f->id, $f->owner->name, $f->project_id, $f->is_public, $f->filter_string],
            [2, 'username', 1, false, 'handler=2&hide_status=90'], 'filter members');
        $t->ok(str_ends_with($f->url, '/demo/issues.php?filter=2'), 'filter url');

        $d = $env['dev'];
        $open = [12940, 12939, 12938, 12934, 12932, 12931, 12930, 12929, 12928, 12927];
        $t->eq(ids($d->mc_filter_get_issues(1, 1, 1, -1)), $open, 'open issues of project 1');
        $t->eq(ids($d->mc_filter_get_issues(1, 1, 2, 3)), array_slice($open, 3, 3), 'page 2 of 3');
        $t->eq(ids($d->mc_filter_get_issue_headers(1, 1, 4, 3)), array_slice($open, 9, 3), 'last page of headers');
        $t->eq(ids($d->mc_filter_get_issues(2, 1, 1, -1)), [12939, 12932, 12930, 12928], 'same filter on project 2');
        $t->eq(ids($d->mc_filter_get_issues(1, 2, 1, -1)), [12938, 12937, 12934, 12928, 12926], 'handler filter');
        $blocking = array_values(array_filter($d->mc_project_get_issue_headers(0, 1, -1), fn ($h) => in_array($h->severity, [70, 80], true)));
        $t->ok(count($blocking) > 2 && in_array(12937, ids($blocking), true), 'the demo data has crashes and blockers');
        $t->eq(ids($d->mc_filter_get_issue_headers(0, 3, 1, -1)), ids($blocking), 'severity filter across projects');
        $t->fault(fn () => $env['reporter']->mc_filter_get_issues(1, 2, 1, 10), "Filter '2' does not exist.", "another user's private filter");
        $t->fault(fn () => $d->mc_filter_get_issues(1, 99, 1, 10), "Filter '99' does not exist.", 'unknown filter');
        $t->fault(fn () => $d->mc_filter_get(77), "Project '77' does not exist.", 'unknown project');
    },
    'profiles' => function (Harness $t, array $env) {
        $all = $env['admin']->mc_user_profiles_get_all(1, -1);
        $t->eq([count($all->results), $all->total_results], [3, 3], 'all of one user');
        $t->eq(array_map(fn ($p) => [$p->os, $p->os_build, $p->user_id->name], $all->results),
            [['Debian', '12', 'tarnwick'], ['Windows', '11', 'tarnwick'], ['macOS', '14', 'tarnwick']], 'profile members');
        $page = $env['admin']->mc_user_profiles_get_all(2, 2);
        $t->eq([array_map(fn ($p) => $p->os, $page->results), $page->total_results], [['macOS'], 3], 'page 2 of 2 with the total');
        $none = $env['reporter']->mc_user_profiles_get_all(1, 10);
        $t->eq([$none->results, $none->total_results], [[], 0], 'user without profiles');
    },
    'tags' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $all = $d->mc_tag_get_all(1, -1);
        $names = array_map(fn ($x) => $x->name, $all->results);
        $t->eq(count($names), $all->total_results, 'all tags with their count');
        $t->eq($names, array_values(array_unique($names)), 'no repeats');
        $sorted = $names;
        sort($sorted);
        $t->eq($names, $sorted, 'ordered by name');
        $page = $d->mc_tag_get_all(2, 2);
        $t->eq([array_map(fn ($x) => $x->name, $page->results), $page->total_results], [array_slice($names, 2, 2), count($names)], 'page 2');
        $crash = array_values(array_filter($all->results, fn ($x) => $x->name === 'crash'))[0];
        $t->eq([$crash->id, $crash->description, $crash->user_id->name, $crash->date_created],
            [3, 'Program terminates.', 'tarnwick', '2023-05-03T08:00:00Z'], 'tag members');

        $id = $d->mc_tag_add((object)['name' => 'flaky', 'description' => 'Sometimes fails']);
        $t->eq($d->mc_tag_get_all(1, -1)->total_results, count($names) + 1, 'count grows');
        $t->fault(fn () => $d->mc_tag_add((object)['name' => 'flaky']), "Tag 'flaky' already exists.", 'duplicate');
        $t->fault(fn () => $d->mc_tag_add((object)['description' => 'x']), 'Tag name must not be empty.', 'nameless');
        $t->fault(fn () => $env['reporter']->mc_tag_add((object)['name' => 'mine']), 'Access denied', 'reporter cannot add tags');
        $d->mc_issue_set_tags(12927, [(object)['id' => $id]]);
        $t->eq($d->mc_tag_delete($id), true, 'delete');
        $t->eq($d->mc_issue_get(12927)->tags, [], 'deleted tag leaves the issue');
        $t->fault(fn () => $d->mc_tag_delete($id), "Tag '$id' does not exist.", 'delete twice');
    },
];
