<?php
declare(strict_types=1);
// Creates and seeds a demo database at the given path unless one exists.
// With --large-project N it also adds the project "Large Project" with N
// generated issues, unless the database has that project already.
// Usage: php service/bin/init-db.php [--large-project N] DBFILE
require __DIR__ . '/../src/bootstrap.php';

const LARGE_PROJECT = 'Large Project';

$args = array_slice($argv, 1);
$large = 0;
if (($args[0] ?? '') === '--large-project') {
    $large = filter_var($args[1] ?? '', FILTER_VALIDATE_INT, ['options' => ['min_range' => 1, 'max_range' => 10_000_000]]);
    if ($large === false) {
        fwrite(STDERR, "init-db: --large-project needs a count of issues (1 to 10000000)\n");
        exit(2);
    }
    $args = array_slice($args, 2);
}
$target = $args[0] ?? '';
if ($target === '' || count($args) !== 1) {
    fwrite(STDERR, "usage: init-db.php [--large-project N] DBFILE\n");
    exit(2);
}
if (!file_exists($target)) {
    // Build next to the target and rename, so a half-seeded file never appears.
    $tmp = $target . '.init-' . getmypid();
    try {
        $started = microtime(true);
        $db = new Database($tmp);
        $db->createSchema();
        (new Seeder($db))->seed();
        unset($db);
        rename($tmp, $target);
    } catch (Throwable $e) {
        @unlink($tmp);
        fwrite(STDERR, 'init-db: ' . $e->getMessage() . "\n");
        exit(1);
    }
    printf("created demo database %s in %.2f s\n", $target, microtime(true) - $started);
}
if ($large > 0) {
    try {
        $db = new Database($target);
        if ($db->value('SELECT id FROM projects WHERE name = ?', [LARGE_PROJECT]) === null) {
            $started = microtime(true);
            $id = Seeder::largeProject($db, LARGE_PROJECT, $large);
            printf("added project %d \"%s\" with %d issues in %.2f s\n", $id, LARGE_PROJECT, $large, microtime(true) - $started);
        }
    } catch (Throwable $e) {
        fwrite(STDERR, 'init-db: ' . $e->getMessage() . "\n");
        exit(1);
    }
}
