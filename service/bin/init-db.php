<?php
declare(strict_types=1);
// Creates and seeds a demo database at the given path unless one exists.
// Usage: php service/bin/init-db.php DBFILE
require __DIR__ . '/../src/bootstrap.php';

$target = $argv[1] ?? '';
if ($target === '') {
    fwrite(STDERR, "usage: init-db.php DBFILE\n");
    exit(2);
}
if (file_exists($target)) {
    exit(0);
}
// Build next to the target and rename, so a half-seeded file never appears.
$tmp = $target . '.init-' . getmypid();
try {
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
echo "created demo database ", $target, "\n";
