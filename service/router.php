<?php
declare(strict_types=1);

/*
 * Router for PHP's built-in web server:
 *   TRACKDESK_DB=/path/db.sqlite php -S 127.0.0.1:PORT service/router.php
 * Serves the SOAP endpoint at /demo/api/soap/mantisconnect.php:
 *   GET  ...?wsdl  the service description, addressed to this server
 *   POST           SOAP 1.1 requests, handled by SoapServer
 */

require __DIR__ . '/src/bootstrap.php';

// The edition served: run-service --older sets TRACKDESK_INTERFACE=older.
define('EDITION', ServiceInterface::edition());
define('WSDL_FILE', WsdlWriter::file(EDITION));
// The largest request body handled; larger ones get a 413 with a fault.
const MAX_REQUEST_BYTES = 16 * 1024 * 1024;

$path = (string)parse_url($_SERVER['REQUEST_URI'] ?? '/', PHP_URL_PATH);
$method = $_SERVER['REQUEST_METHOD'] ?? 'GET';
// The address this server listens on (php -S fills these from its -S argument).
$origin = 'http://' . ($_SERVER['SERVER_NAME'] ?? '127.0.0.1') . ':' . ($_SERVER['SERVER_PORT'] ?? '80');

if ($path !== ServiceInterface::ENDPOINT_PATH) {
    http_response_code(404);
    header('Content-Type: text/plain; charset=utf-8');
    echo "Not found\n";
    return true;
}

if ($method === 'GET' || $method === 'HEAD') {
    $query = $_SERVER['QUERY_STRING'] ?? '';
    if (strcasecmp($query, 'wsdl') === 0 || isset($_GET['wsdl'])) {
        header('Content-Type: text/xml; charset=utf-8');
        echo WsdlWriter::withAddress((string)file_get_contents(WSDL_FILE), $origin . ServiceInterface::ENDPOINT_PATH);
    } else {
        header('Content-Type: text/plain; charset=utf-8');
        echo "SOAP endpoint: POST SOAP 1.1 requests here; GET ?wsdl for the service description.\n";
    }
    return true;
}

if ($method !== 'POST') {
    http_response_code(405);
    header('Allow: GET, POST');
    header('Content-Type: text/plain; charset=utf-8');
    echo "Method not allowed\n";
    return true;
}

$declared = (int)($_SERVER['CONTENT_LENGTH'] ?? 0);
$request = $declared > MAX_REQUEST_BYTES
    ? false
    : file_get_contents('php://input', false, null, 0, MAX_REQUEST_BYTES + 1);
if ($request === false || strlen($request) > MAX_REQUEST_BYTES) {
    http_response_code(413);
    header('Content-Type: text/xml; charset=utf-8');
    echo Fault::envelope('Client', sprintf('Request too large: the limit is %d bytes.', MAX_REQUEST_BYTES));
    return true;
}

$server = new SoapServer(WSDL_FILE, ['cache_wsdl' => WSDL_CACHE_NONE, 'soap_version' => SOAP_1_1]);
$dbFile = (string)getenv('TRACKDESK_DB');
if ($dbFile === '' || !is_file($dbFile)) {
    error_log('TRACKDESK_DB does not name an existing database file');
    $server->fault('Server', 'Service database is not available');
    return true;
}
$server->setObject(new Endpoint(new Context(new Database($dbFile), $origin . '/demo/'), EDITION));
// A fault never sends a large input back whole, whether our operations or
// SoapServer itself wrote it; SoapServer ends the script after some faults
// of its own, so the cut is made where the output leaves.
ob_start(static function (string $output): string {
    $clipped = Fault::clipFaultString($output);
    if ($clipped !== $output) {
        header_remove('Content-Length');
    }
    return $clipped;
});
$server->handle($request);
return true;
