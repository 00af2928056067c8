<?php
declare(strict_types=1);

/*
 * Self-check of the demo service through PHP's SoapClient in WSDL mode and
 * through hand-written requests shaped like the C++ client's.
 * Expects a server with a freshly seeded database, and optionally a second
 * one started with --older:
 *   php service/tests/smoke.php PORT [SERVER_LOG [OLDER_PORT]]
 * Prints "N passed, N failed" last; exits non-zero on any failure.
 */

require __DIR__ . '/lib/Harness.php';
require __DIR__ . '/lib/MiniXml.php';
require __DIR__ . '/../src/bootstrap.php';

$port = (int)($argv[1] ?? 0);
if ($port <= 0) {
    fwrite(STDERR, "usage: smoke.php PORT [SERVER_LOG [OLDER_PORT]]\n");
    exit(2);
}
$logFile = ($argv[2] ?? '') === '' ? null : $argv[2];
$olderPort = (int)($argv[3] ?? 0);
$endpoint = 'http://127.0.0.1:' . $port . ServiceInterface::ENDPOINT_PATH;

$t = new Harness();
$api = new Api($endpoint . '?wsdl');
$env = [
    'endpoint' => $endpoint,
    'api' => $api,
    'admin' => $api->as('tarnwick', 'quom'),
    'dev' => $api->as('username', 'kelpmint'),
    'reporter' => $api->as('pellow', 'sandrift'),
    'manager' => $api->as('ossian', 'heronfield'),
];

$areas = ['wsdl', 'lookups', 'issues', 'projects', 'filters_tags', 'wire', 'newer', 'demo'];
if ($olderPort > 0) {
    $env['older'] = 'http://127.0.0.1:' . $olderPort . ServiceInterface::ENDPOINT_PATH;
    $areas[] = 'older';
}
foreach ($areas as $area) {
    $cases = require __DIR__ . '/cases/' . $area . '.php';
    foreach ($cases as $name => $case) {
        $t->group($area . ': ' . $name, fn () => $case($t, $env));
    }
}

$t->group('coverage', function () use ($t, $api) {
    $missing = array_diff(array_keys(ServiceInterface::operations()), array_keys($api->called));
    $t->ok($missing === [], 'every operation was called through SoapClient', implode(', ', $missing));
});

if ($logFile !== null) {
    $t->group('server log', function () use ($t, $logFile) {
        $log = (string)file_get_contents($logFile);
        preg_match_all('/PHP (Warning|Notice|Deprecated|Fatal error|Parse error).*/', $log, $m);
        // SoapServer logs its rejection of an operation the WSDL lacks as a fatal error
        // (the client still gets a Client fault); the faults group provokes exactly one.
        $unexpected = array_values(array_filter($m[0], fn ($line) => !str_contains($line, "Procedure 'mc_issue_frobnicate' not present")));
        $t->ok($unexpected === [], 'no PHP warnings, notices or errors', implode("\n", array_slice($unexpected, 0, 5)));
        foreach (['quom', 'kelpmint', 'sandrift', 'heronfield'] as $secret) {
            $t->ok(!str_contains($log, $secret), 'log does not contain a password');
        }
    });
}

exit($t->summary());
