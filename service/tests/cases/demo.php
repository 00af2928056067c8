<?php
declare(strict_types=1);

// The generated part of the demo data and the large project of run-service.

/** Every row of the tables the generator writes, as one text. */
function generated_rows(Database $db): string
{
    $out = '';
    foreach (['issues', 'notes', 'issue_files', 'relationships', 'issue_tags', 'monitors', 'custom_field_values', 'history'] as $table) {
        $out .= $table . json_encode($db->all('SELECT * FROM ' . $table . ' ORDER BY rowid')) . "\n";
    }
    return $out;
}

function seeded_memory_db(): Database
{
    $db = new Database(':memory:');
    $db->createSchema();
    (new Seeder($db))->seed();
    return $db;
}

return [
    'demo projects are worth opening' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $headers = $d->mc_project_get_issue_headers(7, 1, -1);
        $headers = array_merge($headers, $d->mc_project_get_issue_headers(9, 1, -1));
        $ids = ids($headers);
        $distinct = fn (string $member) => count(array_unique(array_map(fn ($h) => $h->$member, $headers)));
        $rows = [
            ['a few hundred issues', count($headers) >= 300],
            ['below the hand-written ids', max($ids) < 12925 && min($ids) >= Seeder::DEMO_FIRST_ID],
            ['the subproject has its own', count($d->mc_project_get_issue_headers(8, 1, -1)) > 20],
            ['every status', $distinct('status') === 7],
            ['several handlers and unassigned ones', $distinct('handler') >= 4 && in_array(0, array_map(fn ($h) => $h->handler, $headers), true)],
            ['varied priorities and severities', $distinct('priority') >= 5 && $distinct('severity') >= 7],
            ['notes on many', count(array_filter($headers, fn ($h) => $h->notes_count > 0)) > 100],
            ['attachments on some', count(array_filter($headers, fn ($h) => $h->attachments_count > 0)) > 10],
        ];
        foreach ($rows as [$label, $holds]) {
            $t->ok($holds, $label);
        }
        $full = $d->mc_issues_get(array_slice($ids, 0, 150));
        $count = fn (callable $has) => count(array_filter($full, $has));
        $t->ok($count(fn ($i) => count($i->relationships) > 0) > 3, 'relationships');
        $t->ok($count(fn ($i) => count($i->tags) > 0) > 20, 'tags');
        $t->ok($count(fn ($i) => count(array_filter($i->notes, fn ($n) => $n->view_state->id === 50)) > 0) > 5, 'private notes');
        $t->ok($count(fn ($i) => count($i->monitors) > 0) > 5, 'monitors');
        $t->ok($count(fn ($i) => $i->view_state->id === 50) > 0, 'private issues');
        $file = null;
        foreach ($full as $i) {
            $file ??= $i->attachments[0] ?? null;
        }
        $content = $file === null ? '' : $d->mc_issue_attachment_get($file->id);
        $t->ok($file !== null && strlen($content) === $file->size && str_starts_with($content, '20'), 'an attachment can be downloaded');
        $history = $d->mc_issue_get_history($ids[0]);
        $t->eq($history[0]->type, 1, 'generated issues have their change log');
        $t->eq(array_map(fn ($f) => [$f->name, count($d->mc_filter_get_issue_headers(9, $f->id, 1, -1)) > 0],
            $d->mc_filter_get(9)), [['Ferry: to verify', true], ['Ferry: unassigned', true]], 'stored filters of Ferry Booking find issues');
    },
    'the same seed gives the same data' => function (Harness $t, array $env) {
        $a = generated_rows(seeded_memory_db());
        $t->eq(md5($a), md5(generated_rows(seeded_memory_db())), 'two seedings are identical');
        $other = seeded_memory_db();
        $other->run('DELETE FROM issues WHERE id < 12925');
        (new IssueGenerator($other, new \Random\Randomizer(new \Random\Engine\Mt19937(Seeder::DEMO_SEED + 1))))
            ->generate([7 => 4, 8 => 2, 9 => 4], Seeder::DEMO_ISSUES, Seeder::DEMO_FIRST_ID,
                gmmktime(0, 0, 0, 3, 1, 2022), gmmktime(0, 0, 0, 1, 5, 2024), gmmktime(0, 0, 0, 6, 30, 2024));
        $t->ok(md5(generated_rows($other)) !== md5($a), 'another seed gives other data');
    },
    'large project' => function (Harness $t, array $env) {
        $file = sys_get_temp_dir() . '/trackdesk-large-' . getmypid() . '.sqlite';
        $run = function (string ...$args) use ($file): array {
            $command = array_merge([PHP_BINARY, __DIR__ . '/../../bin/init-db.php'], $args, [$file]);
            exec(implode(' ', array_map('escapeshellarg', $command)) . ' 2>&1', $out, $status);
            return [$status, implode("\n", $out)];
        };
        try {
            [$status, $out] = $run('--large-project', '500');
            $t->ok($status === 0 && str_contains($out, 'with 500 issues'), 'created with the large project', $out);
            [$status, $out] = $run('--large-project', '500');
            $t->ok($status === 0 && !str_contains($out, 'added'), 'a second run adds nothing', $out);
            $db = new Database($file);
            $project = (int)$db->value("SELECT id FROM projects WHERE name = 'Large Project'");
            $rows = [
                ['issues', (int)$db->value('SELECT COUNT(*) FROM issues WHERE project_id = ?', [$project]), 500],
                ['ids after the biggest hand-written one', (int)$db->value('SELECT MIN(id) FROM issues WHERE project_id = ?', [$project]), 12941],
                ['each has its creation logged', (int)$db->value(
                    'SELECT COUNT(*) FROM history h JOIN issues i ON i.id = h.issue_id WHERE i.project_id = ? AND h.type = 1', [$project]), 500],
                ['demo issues untouched', (int)$db->value('SELECT COUNT(*) FROM issues WHERE project_id <> ?', [$project]),
                    Seeder::DEMO_ISSUES + 16],
            ];
            foreach ($rows as [$label, $actual, $expected]) {
                $t->eq($actual, $expected, "large project: $label");
            }
            unset($db);
            foreach ([['0'], ['many'], []] as $bad) {
                [$status] = $run('--large-project', ...$bad);
                $t->eq($status, 2, 'refused: --large-project ' . implode(' ', $bad));
            }
        } finally {
            @unlink($file);
        }
    },
];
