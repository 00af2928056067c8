<?php
declare(strict_types=1);

// The operations of the newer edition. Searches run on a project made here,
// so what earlier groups changed does not matter.

/** A fresh project with a few issues of known shape; returns [project id, issue ids by key]. */
function search_fixture(array $env): array
{
    static $made = null;
    if ($made !== null) {
        return $made;
    }
    $a = $env['admin'];
    $project = $a->mc_project_add((object)['name' => 'Search fixture ' . getmypid(), 'view_state' => (object)['id' => 10]]);
    $sub = $a->mc_project_add((object)['name' => 'Search fixture sub ' . getmypid()]);
    $a->mc_project_update($project, (object)['subprojects' => [(object)['id' => $sub]]]);
    $a->mc_project_add_category($project, 'Alpha');
    $a->mc_project_add_category($project, 'Beta');
    $issues = [
        // key => members
        'a' => ['summary' => 'Harbour crane stalls', 'category' => 'Alpha', 'status' => 10, 'priority' => 30,
                'severity' => 70, 'handler' => 2, 'tags' => ['crash'], 'platform' => 'x86_64'],
        'b' => ['summary' => 'Berth list sorting', 'category' => 'Beta', 'status' => 50, 'priority' => 40,
                'severity' => 50, 'handler' => 4, 'tags' => ['ui', 'regression'], 'view_state' => 50],
        'c' => ['summary' => 'Crane timetable import', 'category' => 'Alpha', 'status' => 80, 'priority' => 20,
                'severity' => 50, 'handler' => 2, 'tags' => [], 'description' => 'Needs the tide table.'],
        'd' => ['summary' => 'Quay lights', 'category' => 'Beta', 'status' => 90, 'priority' => 30,
                'severity' => 20, 'handler' => 0, 'tags' => ['ui'], 'sticky' => true],
        's' => ['summary' => 'Subproject issue', 'project' => $sub, 'status' => 10, 'priority' => 30,
                'severity' => 50, 'handler' => 0, 'tags' => []],
    ];
    $ids = [];
    foreach ($issues as $key => $m) {
        $record = (object)[
            'project' => (object)['id' => $m['project'] ?? $project], 'summary' => $m['summary'],
            'category' => $m['category'] ?? '', 'status' => (object)['id' => $m['status']],
            'priority' => (object)['id' => $m['priority']], 'severity' => (object)['id' => $m['severity']],
            'tags' => array_map(fn ($n) => (object)['name' => $n], $m['tags']),
            'view_state' => (object)['id' => $m['view_state'] ?? 10], 'sticky' => $m['sticky'] ?? false,
            'description' => $m['description'] ?? '', 'platform' => $m['platform'] ?? '',
        ];
        if ($m['handler'] !== 0) {
            $record->handler = (object)['id' => $m['handler']];
        }
        $ids[$key] = $a->mc_issue_add($record);
    }
    $env['reporter']->mc_issue_note_add($ids['c'], (object)['text' => 'A reporter remark about quays']);
    $a->mc_issue_update($ids['b'], (object)['monitors' => [(object)['id' => 3]]]);
    return $made = [$project, $ids];
}

/** The raw search request with the given FilterSearchData members (XML text). */
function raw_search(array $env, string $op, string $members, int $page = 1, int $perPage = 0): array
{
    return post_raw($env['endpoint'], $op, raw_credentials('username', 'kelpmint')
        . '<filter xsi:type="NS1:FilterSearchData">' . $members . '</filter>'
        . '<page_number xsi:type="xsd:integer">' . $page . '</page_number>'
        . '<per_page xsi:type="xsd:integer">' . $perPage . '</per_page>');
}

/** Integers of an IntegerArray "return" element. */
function int_items(?XmlNode $ret): array
{
    return array_map(fn ($i) => (int)$i->text, $ret?->all() ?? []);
}

return [
    'credentials come first' => function (Harness $t, array $env) {
        $wrong = $env['api']->as('tarnwick', 'wrong');
        $filter = (object)[];
        $calls = [
            'mc_login' => [], 'mc_issues_get' => [[12938]], 'mc_issues_get_header' => [[12938]],
            'mc_issue_get_history' => [12938], 'mc_project_get_issues_for_user' => [0, 'nonsense', null, 1, 10],
            'mc_filter_search_issues' => [$filter, 1, 10], 'mc_filter_search_issue_headers' => [$filter, 1, 10],
            'mc_filter_search_issue_ids' => [$filter, 1, 10],
        ];
        foreach ($calls as $op => $args) {
            $t->fault(fn () => $wrong->$op(...$args), 'Access denied', "$op with a wrong password");
        }
        $t->fault(fn () => $env['api']->as('oldhand', 'lapsed')->mc_login(), 'Access denied', 'disabled account');
    },
    'who is calling' => function (Harness $t, array $env) {
        $rows = [
            // account, id, access level, real name sent
            ['admin', 1, 90, 'Tarn Wick'],
            ['dev', 2, 55, 'Demo Developer'],
            ['reporter', 3, 25, 'Pell Ow'],
        ];
        foreach ($rows as [$who, $id, $level, $real]) {
            $u = $env[$who]->mc_login();
            $t->eq([$u->account_data->id, $u->access_level, $u->account_data->real_name ?? null, $u->timezone],
                [$id, $level, $real, 'UTC'], "mc_login as $who");
        }
        // No operation edits accounts, so the record builder is checked on a database of its own.
        $db = new Database(':memory:');
        $db->createSchema();
        $db->insert('users', ['id' => 7, 'username' => 'plain', 'password_hash' => 'x', 'real_name' => '', 'email' => 'p@x']);
        $records = new Records(new Context($db, ''));
        $t->ok(!property_exists($records->userData(7, 25, 'UTC')->account_data, 'real_name'), 'empty real name left out');
        $t->ok(!property_exists($records->userData(99, 25, 'UTC'), 'account_data'), 'no account record for an unknown id');
    },
    'issues by ids' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $rows = [
            ['order asked, unknown left out', [12938, 9999, 12925], [12938, 12925]],
            ['empty list', [], []],
            ['only unknown', [0, -1, 9999], []],
            ['repeated id answered each time', [12927, 12927], [12927, 12927]],
        ];
        foreach ($rows as [$label, $asked, $expected]) {
            $t->eq(ids($d->mc_issues_get($asked)), $expected, "mc_issues_get: $label");
            $t->eq(ids($d->mc_issues_get_header($asked)), $expected, "mc_issues_get_header: $label");
        }
        $full = $d->mc_issues_get([12938])[0];
        $t->eq(stable($full), stable($d->mc_issue_get(12938)), 'full records are those of mc_issue_get');
        $h = $d->mc_issues_get_header([12938, 12927]);
        $t->eq([$h[0]->attachments_count, $h[0]->notes_count, $h[0]->handler, $h[1]->handler], [2, count($full->notes), 2, 0],
            'header counts and handlers (0 when unassigned)');

        // An issue in a private project is left out for whoever may not see that project.
        $hidden = $env['admin']->mc_issue_add((object)['project' => (object)['id' => 6], 'summary' => 'Internal only']);
        $t->eq(ids($env['reporter']->mc_issues_get([$hidden, 12938])), [12938], 'private project left out for an outsider');
        $t->eq(ids($d->mc_issues_get_header([$hidden])), [$hidden], 'member of the private project sees it');
        $t->fault(fn () => $env['reporter']->mc_issue_get_history($hidden), 'Access denied', 'history of an unseen issue');
        $env['admin']->mc_issue_delete($hidden);
    },
    'change log' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $seeded = array_map(fn ($h) => [$h->type, $h->field, $h->old_value, $h->new_value, $h->username],
            array_slice($d->mc_issue_get_history(12938), 0, 6));
        $t->eq($seeded, [
            [1, '', '', '', 'pellow'], [9, '', '', 'screenshot.png', 'tarnwick'], [9, '', '', 'trace.log', 'tarnwick'],
            [0, 'handler_id', '0', '2', 'ossian'], [0, 'status', '10', '50', 'ossian'], [18, '', '1', '12931', 'ossian'],
        ], 'seeded log of 12938, oldest first');
        $t->eq($d->mc_issue_get_history(12938)[0]->date, 1710408413, 'date as Unix seconds (2024-03-14T09:26:53Z)');

        $before = time();
        $id = $d->mc_issue_add((object)['project' => (object)['id' => 1], 'summary' => 'Logged', 'category' => 'UI']);
        $d->mc_issue_update($id, (object)['status' => (object)['id' => 50], 'handler' => (object)['id' => 2],
            'summary' => 'Logged', 'custom_fields' => [(object)['field' => (object)['name' => 'Customer'], 'value' => 'ACME']]]);
        $note = $d->mc_issue_note_add($id, (object)['text' => 'first']);
        $d->mc_issue_note_update((object)['id' => $note, 'text' => 'first, edited']);
        $file = $d->mc_issue_attachment_add($id, 'log.txt', 'text/plain', 'x');
        $rel = $d->mc_issue_relationship_add($id, (object)['type' => (object)['id' => 2], 'target_id' => 12927]);
        $d->mc_issue_set_tags($id, [(object)['name' => 'crash']]);
        $d->mc_issue_set_tags($id, []);
        $d->mc_issue_update($id, (object)['monitors' => [(object)['id' => 3]]]);
        $d->mc_issue_relationship_delete($id, $rel);
        $d->mc_issue_attachment_delete($file);
        $d->mc_issue_note_delete($note);
        $log = $d->mc_issue_get_history($id);
        $noteId = sprintf('%07d', $note);
        $t->eq(array_map(fn ($h) => [$h->type, $h->field, $h->old_value, $h->new_value], $log), [
            [1, '', '', ''],
            [0, 'status', '10', '50'],
            [0, 'handler_id', '0', '2'],
            [0, 'Customer', '', 'ACME'],
            [2, '', '', $noteId],
            [3, '', '', $noteId],
            [9, '', '', 'log.txt'],
            [18, '', '2', '12927'],
            [25, '', '', 'crash'],
            [26, '', 'crash', ''],
            [12, '', '', '3'],
            [19, '', '2', '12927'],
            [10, '', 'log.txt', ''],
            [4, '', $noteId, ''],
        ], 'one event per change, unchanged summary not logged');
        $t->ok($log[0]->date >= $before && $log[0]->date <= time() + 1, 'dates are now');
        $t->eq(array_unique(array_map(fn ($h) => $h->username, $log)), ['username'], 'written in the caller\'s name');
        $t->eq(array_map(fn ($h) => [$h->type, $h->old_value, $h->new_value], array_slice($d->mc_issue_get_history(12927), -2)),
            [[18, '3', (string)$id], [19, '3', (string)$id]], 'relationship logged on the other issue, seen from there');
        $t->fault(fn () => $d->mc_issue_get_history(9999), "Issue '9999' does not exist.", 'unknown issue');

        [$status, , $body] = post_raw($env['endpoint'], 'mc_issue_get_history',
            raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">12938</issue_id>');
        $item = soap_body($body)->all()[0]->find('return/item');
        $t->eq([$status, xsi_type($item?->find('date')), xsi_type($item?->find('type'))],
            [200, '{' . NS_XSD . '}integer', '{' . NS_XSD . '}integer'], 'dates and codes typed xsd:integer');
        $d->mc_issue_delete($id);
    },
    'issues of a user' => function (Harness $t, array $env) {
        [$project, $i] = search_fixture($env);
        $d = $env['dev'];
        $rows = [
            // filter type, target, expected keys (newest first)
            ['assigned', (object)['id' => 2], ['a']],
            ['ASSIGNED', (object)['name' => 'username'], ['a']],
            ['assigned', (object)['id' => 0], ['s']],
            ['assigned', null, ['s']],
            ['reported', (object)['id' => 1], ['s', 'd', 'c', 'b', 'a']],
            ['reported', (object)['id' => 3], []],
            ['monitored', (object)['id' => 3], ['b']],
            ['monitored', null, ['s', 'd', 'c', 'a']],
        ];
        foreach ($rows as [$type, $target, $keys]) {
            $expected = array_map(fn ($k) => $i[$k], $keys);
            $t->eq(ids($d->mc_project_get_issues_for_user($project, $type, $target, 1, -1)), $expected,
                "$type " . Harness::show($target));
        }
        $reported = array_map(fn ($k) => $i[$k], ['s', 'd', 'c', 'b', 'a']);
        $t->eq(ids($d->mc_project_get_issues_for_user($project, 'reported', (object)['id' => 1], 2, 2)), array_slice($reported, 2, 2), 'page 2 of 2');
        $t->eq(ids($d->mc_project_get_issues_for_user($project, 'reported', (object)['id' => 1], 4, 2)), [], 'page past the end is empty');
        $t->ok(in_array($i['a'], ids($d->mc_project_get_issues_for_user(0, 'assigned', (object)['id' => 2], 1, -1)), true), 'project 0: all projects');
        $t->fault(fn () => $d->mc_project_get_issues_for_user($project, 'watched', null, 1, 10), "Unknown filter type 'watched'.", 'unknown type');
        $t->fault(fn () => $d->mc_project_get_issues_for_user($project, 'reported', null, 1, 10),
            "Target user id must be specified for 'reported' filter.", 'reported needs a target');
        $t->fault(fn () => $d->mc_project_get_issues_for_user($project, 'reported', (object)['name' => 'ghost'], 1, 10),
            "User 'ghost' does not exist.", 'unknown target');
        $t->fault(fn () => $d->mc_project_get_issues_for_user(77, 'assigned', null, 1, 10), "Project '77' does not exist.", 'unknown project');
    },
    'search criteria' => function (Harness $t, array $env) {
        [$project, $i] = search_fixture($env);
        $d = $env['dev'];
        $p = ['project_id' => [$project]];
        $rows = [
            // label, criteria besides the project, expected keys (default order: newest first)
            ['project with its subproject', [], ['s', 'd', 'c', 'b', 'a']],
            ['status', ['status_id' => [10, 50]], ['s', 'b', 'a']],
            ['hidden statuses', ['hide_status_id' => [80, 90]], ['s', 'b', 'a']],
            ['priority and severity combine with AND', ['priority_id' => [30], 'severity_id' => [70, 20]], ['d', 'a']],
            ['handler, 0 is unassigned', ['handler_id' => [0]], ['s', 'd']],
            ['reporter', ['reporter_id' => [3]], []],
            ['note author', ['note_user_id' => [3]], ['c']],
            ['monitor', ['user_monitor_id' => [3]], ['b']],
            ['category names', ['category' => ['Alpha']], ['c', 'a']],
            ['platform', ['platform' => ['x86_64']], ['a']],
            ['text in summary, description or notes', ['search' => 'crane'], ['c', 'a']],
            ['text in a note', ['search' => 'QUAYS'], ['c']],
            ['text with LIKE wildcards is literal', ['search' => '%'], []],
            ['view state private', ['view_state_id' => [50]], ['b']],
            ['view state public', ['view_state_id' => [10]], ['s', 'd', 'c', 'a']],
            // (SoapClient drops a plain text for a list member; the wire group sends that form.)
            ['tag names as a list', ['tag_string' => ['crash', 'regression']], ['b', 'a']],
            ['comma-separated names inside the list', ['tag_string' => ['crash, regression']], ['b', 'a']],
            ['unknown tag', ['tag_string' => ['no-such-tag']], []],
            ['submitted this year', ['start_year' => (int)gmdate('Y'), 'end_year' => (int)gmdate('Y')], ['s', 'd', 'c', 'b', 'a']],
            ['submitted in 2020', ['end_year' => 2020], []],
            ['updated since today', ['last_update_start_year' => (int)gmdate('Y'), 'last_update_start_month' => (int)gmdate('n'),
                'last_update_start_day' => (int)gmdate('j')], ['s', 'd', 'c', 'b', 'a']],
            ['sorted by priority ascending', ['sort' => 'priority', 'sort_direction' => 'asc', 'status_id' => [10, 50, 80]],
                ['c', 'a', 's', 'b']],
            ['sorted by id ascending', ['sort' => 'id', 'sort_direction' => 'ASC'], ['a', 'b', 'c', 'd', 's']],
            ['sticky first', ['sticky' => true], ['d', 's', 'c', 'b', 'a']],
        ];
        foreach ($rows as [$label, $criteria, $keys]) {
            $expected = array_map(fn ($k) => $i[$k], $keys);
            $t->eq($d->mc_filter_search_issue_ids((object)($p + $criteria), 1, -1), $expected, "ids: $label");
        }
        $t->eq(ids($d->mc_filter_search_issues((object)($p + ['status_id' => [80]]), 1, 10)), [$i['c']], 'full records');
        $headers = $d->mc_filter_search_issue_headers((object)($p + ['status_id' => [80]]), 1, 10);
        $t->eq([$headers[0]->id, $headers[0]->notes_count, $headers[0]->attachments_count], [$i['c'], 1, 0], 'header records');

        $tagId = (int)array_values(array_filter($d->mc_tag_get_all(1, -1)->results, fn ($x) => $x->name === 'crash'))[0]->id;
        $t->eq($d->mc_filter_search_issue_ids((object)($p + ['tag_select' => [$tagId]]), 1, -1), [$i['a']], 'tag ids');
        $all = $d->mc_filter_search_issue_ids((object)[], 1, -1);
        $t->ok(in_array($i['a'], $all, true) && in_array(12938, $all, true), 'no criteria: every visible issue');
        $t->eq($d->mc_filter_search_issue_ids((object)['project_id' => [9999]], 1, 10), [], 'unknown project: empty');
        $t->fault(fn () => $env['reporter']->mc_filter_search_issue_ids((object)['project_id' => [6]], 1, 10),
            'Access denied', 'only an unreadable project');
    },
    'search pages and faults' => function (Harness $t, array $env) {
        [$project, $i] = search_fixture($env);
        $d = $env['dev'];
        $asc = (object)['project_id' => [$project], 'sort' => 'id', 'sort_direction' => 'ASC'];
        $order = [$i['a'], $i['b'], $i['c'], $i['d'], $i['s']];
        $rows = [
            // page, per page, expected
            [1, 2, array_slice($order, 0, 2)],
            [3, 2, array_slice($order, 4, 1)],
            [4, 2, []],
            [99, 2, []],
            [0, 2, array_slice($order, 0, 2)],
            [-3, 2, array_slice($order, 0, 2)],
            [1, -1, $order],
            [2, 0, $order],
        ];
        foreach ($rows as [$page, $per, $expected]) {
            $t->eq($d->mc_filter_search_issue_ids($asc, $page, $per), $expected, "page $page of $per");
            $t->eq(ids($d->mc_filter_search_issue_headers($asc, $page, $per)), $expected, "headers page $page of $per");
        }
        $faults = [
            ['unknown sort column', ['sort' => 'colour'], "Unknown sort column 'colour'."],
            ['unknown direction', ['sort_direction' => 'sideways'], "Unknown sort direction 'sideways'."],
            ['impossible date', ['start_year' => 2024, 'start_month' => 2, 'start_day' => 30], 'Invalid submitted start date 2024-2-30.'],
            ['unknown custom field', ['custom_fields' => [(object)['field' => (object)['name' => 'Colour'], 'value' => ['red']]]],
                "Custom field 'Colour' does not exist."],
        ];
        foreach ($faults as [$label, $criteria, $message]) {
            $t->fault(fn () => $d->mc_filter_search_issue_ids((object)$criteria, 1, 10), $message, $label);
        }
        $found = $d->mc_filter_search_issue_ids((object)['project_id' => [1], 'custom_fields' => [
            (object)['field' => (object)['name' => 'Customer'], 'value' => ['Saltmarsh Ferries']]]], 1, 10);
        $t->eq($found, [12938], 'custom field value by field name');
        $found = $d->mc_filter_search_issue_ids((object)['custom_fields' => [
            (object)['field' => (object)['id' => 1], 'value' => ['Firefox', 'Safari']]]], 1, -1);
        $t->ok(in_array(12938, $found, true), 'custom field by id, values ORed');
    },
    'search on the wire' => function (Harness $t, array $env) {
        [$project, $i] = search_fixture($env);
        $p = '<project_id xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:integer[1]"><item xsi:type="xsd:integer">' . $project . '</item></project_id>';
        $rows = [
            ['tag_string as plain text', $p . '<tag_string xsi:type="xsd:string">ui,crash</tag_string>', ['d', 'b', 'a']],
            ['tag_string as a list', $p . '<tag_string xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:string[2]">'
                . '<item xsi:type="xsd:string">ui</item><item xsi:type="xsd:string">crash</item></tag_string>', ['d', 'b', 'a']],
            ['one project id sent as a bare integer', '<project_id xsi:type="xsd:integer">' . $project . '</project_id>'
                . '<status_id xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:long[1]"><item xsi:type="xsd:long">80</item></status_id>', ['c']],
            ['view_state_id applied', $p . '<view_state_id xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="xsd:integer[1]">'
                . '<item xsi:type="xsd:integer">50</item></view_state_id>', ['b']],
        ];
        foreach ($rows as [$label, $members, $keys]) {
            $ret = raw_ok($t, raw_search($env, 'mc_filter_search_issue_ids', $members), $label);
            $t->eq(int_items($ret), array_map(fn ($k) => $i[$k], $keys), $label);
        }
        $ret = raw_ok($t, raw_search($env, 'mc_filter_search_issue_ids', $p, 9, 2), 'past the end');
        $t->eq([xsi_type($ret), array_type($ret), int_items($ret)],
            ['{' . NS_MC . '}IntegerArray', '{' . NS_XSD . '}integer[0]', []], 'a page past the end is an empty IntegerArray');
    },
];
