<?php
declare(strict_types=1);

return [
    'issue 12938 as seeded' => function (Harness $t, array $env) {
        $i = $env['dev']->mc_issue_get(12938);
        $rows = [
            ['id', $i->id, 12938],
            ['project', [$i->project->id, $i->project->name], [1, 'Tidewater']],
            ['category', $i->category, 'UI'],
            ['status', [$i->status->id, $i->status->name], [50, 'assigned']],
            ['resolution', [$i->resolution->id, $i->resolution->name], [10, 'open']],
            ['priority', $i->priority->id, 40],
            ['severity', $i->severity->id, 60],
            ['reproducibility', $i->reproducibility->id, 10],
            ['projection', $i->projection->id, 50],
            ['eta', $i->eta->id, 30],
            ['view_state', $i->view_state->name, 'public'],
            ['reporter', $i->reporter->name, 'pellow'],
            ['handler', [$i->handler->id, $i->handler->name, $i->handler->real_name], [2, 'username', 'Demo Developer']],
            ['date_submitted', $i->date_submitted, '2024-03-14T09:26:53Z'],
            ['last_updated', $i->last_updated, '2024-05-02T17:45:10Z'],
            ['due_date', $i->due_date, '2024-06-30T00:00:00Z'],
            ['sponsorship_total', $i->sponsorship_total, 25],
            ['sticky', $i->sticky, false],
            ['unicode text', str_ends_with($i->additional_information, 'Ünïcödé ✓.'), true],
            ['notes', array_map(fn ($n) => [$n->reporter->name, $n->view_state->id], $i->notes),
                [['tarnwick', 10], ['username', 10], ['pellow', 50]]],
            ['tags', array_map(fn ($r) => $r->name, $i->tags), ['regression', 'ui']],
            ['monitors', array_map(fn ($a) => $a->name, $i->monitors), ['tarnwick', 'username']],
            ['download url', $i->attachments[0]->download_url, 'http://' . parse_url($env['endpoint'], PHP_URL_HOST) . ':'
                . parse_url($env['endpoint'], PHP_URL_PORT) . '/demo/download.php?kind=issue&id=1'],
            ['attachments', array_map(fn ($a) => [$a->filename, $a->size], $i->attachments),
                [['screenshot.png', 264], ['trace.log', 65]]],
            ['relationships', array_map(fn ($r) => [$r->type->name, $r->target_id], $i->relationships),
                [['related to', 12931], ['has duplicate', 12935]]],
            ['custom fields', array_map(fn ($c) => [$c->field->name, $c->value], $i->custom_fields),
                [['Browser', 'Firefox'], ['Customer', 'Saltmarsh Ferries'], ['Estimate', '3']]],
        ];
        foreach ($rows as [$label, $actual, $expected]) {
            $t->eq($actual, $expected, $label);
        }
        $other = $env['dev']->mc_issue_get(12927);
        $t->ok(!property_exists($other, 'handler'), 'unassigned issue has no handler member');
        $t->ok(!property_exists($other, 'due_date'), 'issue without due date has no due_date member');
        $t->eq($other->notes, [], 'no notes: empty array');
        $dup = $env['dev']->mc_issue_get(12935);
        $t->eq([$dup->relationships[0]->type->name, $dup->relationships[0]->target_id], ['duplicate of', 12938],
            'relationship seen from the other side');
    },
    'finding issues' => function (Harness $t, array $env) {
        foreach ([[12938, true], [12925, true], [999, false], [0, false], [-5, false]] as [$id, $exists]) {
            $t->eq($env['dev']->mc_issue_exists($id), $exists, "exists $id");
        }
        foreach ([[1, 12940], [2, 12939], [4, 12934], [5, 12936], [6, 0], [0, 12940]] as [$project, $biggest]) {
            $t->eq($env['dev']->mc_issue_get_biggest_id($project), $biggest, "biggest id in project $project");
        }
        $t->eq($env['dev']->mc_issue_get_id_from_summary('Add dark theme'), 12933, 'id from summary');
        $t->eq($env['dev']->mc_issue_get_id_from_summary('no such summary'), 0, 'unknown summary gives 0');
    },
    'unknown ids fault with the id' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $note = (object)['text' => 'x'];
        $rows = [
            ['mc_issue_get', [999], "Issue '999' does not exist."],
            ['mc_issue_get', [4294980234], "Issue '4294980234' does not exist."],
            ['mc_issue_update', [999, (object)['summary' => 'x']], "Issue '999' does not exist."],
            ['mc_issue_delete', [999], "Issue '999' does not exist."],
            ['mc_issue_set_tags', [999, []], "Issue '999' does not exist."],
            ['mc_issue_note_add', [999, $note], "Issue '999' does not exist."],
            ['mc_issue_note_delete', [999], "Issue note '999' does not exist."],
            ['mc_issue_note_update', [(object)['id' => 999, 'text' => 'x']], "Issue note '999' does not exist."],
            ['mc_issue_relationship_add', [999, (object)['type' => (object)['id' => 1], 'target_id' => 12938]], "Issue '999' does not exist."],
            ['mc_issue_relationship_add', [12938, (object)['type' => (object)['id' => 1], 'target_id' => 999]], "Issue '999' does not exist."],
            ['mc_issue_relationship_delete', [12938, 999], "Relationship '999' does not exist."],
            ['mc_issue_relationship_delete', [12925, 1], "Relationship '1' does not exist."],
            ['mc_issue_attachment_add', [999, 'a.txt', 'text/plain', 'x'], "Issue '999' does not exist."],
            ['mc_issue_attachment_get', [999], "Issue attachment '999' does not exist."],
            ['mc_issue_attachment_delete', [999], "Issue attachment '999' does not exist."],
            ['mc_issue_checkin', [999, 'c', false], "Issue '999' does not exist."],
            ['mc_issue_get_biggest_id', [77], "Project '77' does not exist."],
            ['mc_issue_set_tags', [12938, [(object)['id' => 99]]], "Tag '99' does not exist."],
            ['mc_issue_add', [(object)['project' => (object)['id' => 77], 'summary' => 's']], "Project '77' does not exist."],
        ];
        foreach ($rows as [$op, $args, $message]) {
            $t->fault(fn () => $d->$op(...$args), $message, $op . ' ' . Harness::show($args[0]));
        }
    },
    'invalid input' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $p = (object)['id' => 1];
        $rows = [
            ['no project', [(object)['summary' => 's']], 'Project is required.'],
            ['empty summary', [(object)['project' => $p, 'summary' => ' ']], 'Summary must not be empty.'],
            ['unknown status id', [(object)['project' => $p, 'summary' => 's', 'status' => (object)['id' => 35]]], "Invalid status id '35'."],
            ['unknown priority name', [(object)['project' => $p, 'summary' => 's', 'priority' => (object)['name' => 'whenever']]], "Invalid priority 'whenever'."],
            ['category of another project', [(object)['project' => $p, 'summary' => 's', 'category' => 'Engine']], "Category 'Engine' does not exist in project '1'."],
            ['unknown handler', [(object)['project' => $p, 'summary' => 's', 'handler' => (object)['name' => 'ghost']]], "User 'ghost' does not exist."],
        ];
        foreach ($rows as [$label, $args, $message]) {
            $t->fault(fn () => $d->mc_issue_add(...$args), $message, "add: $label");
        }
        $t->fault(fn () => $d->mc_issue_note_add(12938, (object)['text' => '']), 'Note text must not be empty.', 'empty note');
        $t->fault(fn () => $d->mc_issue_relationship_add(12938, (object)['type' => (object)['id' => 1], 'target_id' => 12938]),
            'An issue cannot be related to itself.', 'self relationship');
        $t->fault(fn () => $d->mc_issue_relationship_add(12938, (object)['type' => (object)['id' => 1], 'target_id' => 12931]),
            'Issues 12938 and 12931 are already related.', 'second relationship between a pair');
        $t->fault(fn () => $d->mc_issue_attachment_add(12938, '', 'text/plain', 'x'), 'File name must not be empty.', 'nameless file');
    },
    'access levels' => function (Harness $t, array $env) {
        $r = $env['reporter'];
        $t->fault(fn () => $r->mc_issue_update(12927, (object)['summary' => 'x']), 'Access denied', 'reporter cannot update');
        $t->fault(fn () => $r->mc_issue_delete(12927), 'Access denied', 'reporter cannot delete');
        $t->fault(fn () => $r->mc_issue_checkin(12927, 'c', true), 'Access denied', 'reporter cannot check in');
        $t->eq($env['dev']->mc_issue_get(12927)->summary, 'Typo in the berth dialog', 'refused update changed nothing');
        $t->ok(is_int($r->mc_issue_note_add(12927, (object)['text' => 'Reporter note'])), 'reporter may add notes');
    },
    'add, read back, delete' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $id = $d->mc_issue_add((object)['project' => (object)['name' => 'Sandbox'], 'summary' => 'Minimal issue']);
        $t->ok($id > 12940, 'new id follows the biggest', (string)$id);
        $i = $d->mc_issue_get($id);
        $defaults = [
            'project' => [$i->project->id, 5], 'status' => [$i->status->id, 10], 'resolution' => [$i->resolution->id, 10],
            'priority' => [$i->priority->id, 30], 'severity' => [$i->severity->id, 50], 'view_state' => [$i->view_state->id, 10],
            'reporter is the caller' => [$i->reporter->name, 'username'], 'category' => [$i->category, ''],
            'submitted = updated' => [$i->date_submitted, $i->last_updated], 'no tags' => [$i->tags, []],
        ];
        foreach ($defaults as $label => [$actual, $expected]) {
            $t->eq($actual, $expected, "default $label");
        }
        $t->ok(!property_exists($i, 'handler'), 'no handler');

        $full = (object)[
            'project' => (object)['id' => 1], 'category' => 'Backend', 'summary' => 'Full issue',
            'description' => 'Body', 'steps_to_reproduce' => 'Steps', 'additional_information' => 'More',
            'priority' => (object)['id' => 50], 'severity' => (object)['name' => 'crash'],
            'status' => (object)['id' => 50], 'handler' => (object)['id' => 4], 'reporter' => (object)['name' => 'pellow'],
            'version' => '1.1.0', 'target_version' => '2.0.0', 'os' => 'Debian', 'due_date' => '2025-01-31T18:00:00+01:00',
            'sticky' => true, 'view_state' => (object)['id' => 50],
            'notes' => [(object)['text' => 'First note'], (object)['text' => 'Private', 'view_state' => (object)['id' => 50]]],
            'custom_fields' => [(object)['field' => (object)['name' => 'Browser'], 'value' => 'Safari']],
            'monitors' => [(object)['id' => 1]],
            'tags' => [(object)['name' => 'performance'], (object)['name' => 'brand-new-tag']],
        ];
        $id2 = $d->mc_issue_add($full);
        $i = $d->mc_issue_get($id2);
        $rows = [
            ['category', $i->category, 'Backend'], ['severity by name', $i->severity->id, 70],
            ['handler', $i->handler->name, 'ossian'], ['reporter given', $i->reporter->name, 'pellow'],
            ['due date in UTC', $i->due_date, '2025-01-31T17:00:00Z'], ['sticky', $i->sticky, true],
            ['private', $i->view_state->name, 'private'],
            ['notes', array_map(fn ($n) => [$n->text, $n->view_state->id], $i->notes), [['First note', 10], ['Private', 50]]],
            ['custom field', $i->custom_fields[0]->value, 'Safari'],
            ['monitors', ids($i->monitors), [1]],
            ['tags (new one created)', array_map(fn ($x) => $x->name, $i->tags), ['brand-new-tag', 'performance']],
            ['id from summary', $d->mc_issue_get_id_from_summary('Full issue'), $id2],
        ];
        foreach ($rows as [$label, $actual, $expected]) {
            $t->eq($actual, $expected, "full add: $label");
        }

        $d->mc_issue_delete($id2);
        $t->eq($d->mc_issue_delete($id), true, 'delete');
        $t->eq($d->mc_issue_exists($id), false, 'gone after delete');
        $t->fault(fn () => $d->mc_issue_get($id), "Issue '$id' does not exist.", 'get after delete');
        $t->fault(fn () => $d->mc_issue_delete($id), "Issue '$id' does not exist.", 'second delete');
    },
    'update changes only what is sent' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $id = $d->mc_issue_add((object)[
            'project' => (object)['id' => 1], 'category' => 'UI', 'summary' => 'To be updated', 'description' => 'Old',
            'handler' => (object)['id' => 2], 'due_date' => '2025-05-05T05:05:05Z', 'tags' => [(object)['id' => 1]],
        ]);
        $before = $d->mc_issue_get($id);

        $t->eq($d->mc_issue_update($id, (object)['status' => (object)['id' => 80], 'resolution' => (object)['id' => 20]]),
            true, 'update status and resolution');
        $after = $d->mc_issue_get($id);
        $t->eq([$after->status->name, $after->resolution->name], ['resolved', 'fixed'], 'new status and resolution');
        $expected = stable($before);
        $expected['status'] = ['id' => 80, 'name' => 'resolved'];
        $expected['resolution'] = ['id' => 20, 'name' => 'fixed'];
        $t->eq(stable($after), $expected, 'every other member unchanged');
        $t->ok($after->last_updated >= $before->last_updated, 'last_updated moves forward');

        // Sending back exactly what was read changes nothing.
        $d->mc_issue_update($id, $after);
        $t->eq(stable($d->mc_issue_get($id)), stable($after), 'round trip of a fetched issue is a no-op');

        $d->mc_issue_update($id, (object)['summary' => 'Renamed', 'description' => '', 'project' => (object)['id' => 1],
            'tags' => [(object)['name' => 'crash'], (object)['id' => 2]], 'monitors' => [(object)['name' => 'pellow']]]);
        $i = $d->mc_issue_get($id);
        $t->eq([$i->summary, $i->description], ['Renamed', ''], 'texts set, empty text stored');
        $t->eq(array_map(fn ($x) => $x->name, $i->tags), ['crash', 'ui'], 'tags replaced');
        $t->eq(array_map(fn ($x) => $x->name, $i->monitors), ['pellow'], 'monitors replaced');
        $t->eq($i->handler->id, 2, 'handler untouched');

        $d->mc_issue_update($id, (object)['notes' => [(object)['text' => 'Added through update']]]);
        $t->eq(array_map(fn ($n) => $n->text, $d->mc_issue_get($id)->notes), ['Added through update'], 'note without id is added');
        $nid = $d->mc_issue_get($id)->notes[0]->id;
        $d->mc_issue_update($id, (object)['notes' => [(object)['id' => $nid, 'text' => 'Edited through update']]]);
        $t->eq($d->mc_issue_get($id)->notes[0]->text, 'Edited through update', 'note with id is edited');

        $t->fault(fn () => $d->mc_issue_update($id, (object)['category' => 'Engine']),
            "Category 'Engine' does not exist in project '1'.", 'category checked against the project');
        $d->mc_issue_update($id, (object)['project' => (object)['id' => 2], 'category' => 'Engine']);
        $t->eq([$d->mc_issue_get($id)->project->name, $d->mc_issue_get($id)->category], ['Tidewater Core', 'Engine'],
            'moved to another project with its category');
        $d->mc_issue_delete($id);
    },
    'tags, notes, relationships, attachments, check-in' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $id = $d->mc_issue_add((object)['project' => (object)['id' => 5], 'summary' => 'Satellite data']);

        $t->eq($d->mc_issue_set_tags($id, [(object)['id' => 3], (object)['name' => 'security'], (object)['name' => 'fresh']]), true, 'set tags');
        $t->eq(array_map(fn ($x) => $x->name, $d->mc_issue_get($id)->tags), ['crash', 'fresh', 'security'], 'tags after set');
        $d->mc_issue_set_tags($id, [(object)['id' => 1]]);
        $t->eq(array_map(fn ($x) => $x->name, $d->mc_issue_get($id)->tags), ['regression'], 'set replaces');
        $d->mc_issue_set_tags($id, []);
        $t->eq($d->mc_issue_get($id)->tags, [], 'empty set clears');

        $n1 = $d->mc_issue_note_add($id, (object)['text' => 'One', 'time_tracking' => 45]);
        $n2 = $env['admin']->mc_issue_note_add($id, (object)['text' => 'Two', 'view_state' => (object)['name' => 'private']]);
        $notes = $d->mc_issue_get($id)->notes;
        $t->eq(array_map(fn ($n) => [$n->id, $n->text, $n->reporter->name, $n->time_tracking, $n->view_state->id], $notes),
            [[$n1, 'One', 'username', 45, 10], [$n2, 'Two', 'tarnwick', 0, 50]], 'notes added');
        $t->eq($d->mc_issue_note_update((object)['id' => $n1, 'text' => 'One, edited']), true, 'note update');
        $notes = $d->mc_issue_get($id)->notes;
        $t->eq([$notes[0]->text, $notes[0]->time_tracking], ['One, edited', 45], 'note text changed, rest kept');
        $t->eq($d->mc_issue_note_delete($n2), true, 'note delete');
        $t->eq(ids($d->mc_issue_get($id)->notes), [$n1], 'one note left');
        $t->eq($d->mc_project_get_issue_headers(5, 1, 1)[0]->notes_count, 1, 'header counts notes');

        $r = $d->mc_issue_relationship_add($id, (object)['type' => (object)['id' => 2], 'target_id' => 12936]);
        $t->eq(array_map(fn ($x) => [$x->id, $x->type->name, $x->target_id], $d->mc_issue_get($id)->relationships),
            [[$r, 'parent of', 12936]], 'relationship from the source');
        $t->eq(array_map(fn ($x) => [$x->type->name, $x->target_id], $d->mc_issue_get(12936)->relationships),
            [['child of', $id]], 'and from the target');
        $t->eq($d->mc_issue_relationship_delete(12936, $r), true, 'deleted from the target side');
        $t->eq($d->mc_issue_get($id)->relationships, [], 'relationship gone');

        $blobs = [
            'all byte values' => Seeder::binarySample(),
            'empty' => '',
            'random 64 KiB' => random_bytes(65536),
            'utf-8 text' => "Zeile 1 ✓\r\nZeile 2\n",
        ];
        foreach ($blobs as $label => $bytes) {
            $a = $d->mc_issue_attachment_add($id, "$label.bin", 'application/octet-stream', $bytes);
            $t->eq($d->mc_issue_attachment_get($a), $bytes, "bytes round trip: $label");
            $listed = array_values(array_filter($d->mc_issue_get($id)->attachments, fn ($x) => $x->id === $a))[0];
            $t->eq([$listed->filename, $listed->size, $listed->user_id], ["$label.bin", strlen($bytes), 2], "listed: $label");
            $t->eq($d->mc_issue_attachment_delete($a), true, "delete: $label");
        }
        $t->eq($d->mc_issue_get($id)->attachments, [], 'attachments gone');
        $t->eq($d->mc_issue_attachment_get(1), Seeder::binarySample(), 'seeded attachment bytes');

        $t->eq($d->mc_issue_checkin($id, 'Fixed in r1234', false), true, 'check-in');
        $i = $d->mc_issue_get($id);
        $t->eq([end($i->notes)->text, $i->status->id], ['Fixed in r1234', 10], 'check-in adds a note only');
        $d->mc_issue_checkin($id, 'Fixed in r1235', true);
        $i = $d->mc_issue_get($id);
        $t->eq([$i->status->name, $i->resolution->name], ['resolved', 'fixed'], 'fixed check-in resolves');
        $d->mc_issue_delete($id);
    },
];
