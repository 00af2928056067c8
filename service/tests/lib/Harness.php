<?php
declare(strict_types=1);

/** Minimal check collector: groups, equality checks, expected faults, a summary line. */
final class Harness
{
    private int $passed = 0;
    private int $failed = 0;
    private string $group = '';

    public function group(string $name, callable $body): void
    {
        $this->group = $name;
        try {
            $body();
        } catch (Throwable $e) {
            $this->fail('group aborted', get_class($e) . ': ' . $e->getMessage());
        }
    }

    public function ok(bool $condition, string $label, string $detail = ''): bool
    {
        $condition ? $this->passed++ : $this->fail($label, $detail);
        return $condition;
    }

    public function eq(mixed $actual, mixed $expected, string $label): bool
    {
        return $this->ok($actual === $expected, $label,
            'expected ' . self::show($expected) . ', got ' . self::show($actual));
    }

    /** Passes when $call throws a SoapFault whose message contains $message (and code, if given). */
    public function fault(callable $call, string $message, string $label, ?string $code = 'Client'): void
    {
        try {
            $result = $call();
            $this->fail($label, 'expected fault "' . $message . '", got ' . self::show($result));
        } catch (SoapFault $f) {
            $codeOk = $code === null || str_ends_with((string)$f->faultcode, $code);
            $this->ok(str_contains($f->getMessage(), $message) && $codeOk, $label,
                sprintf('expected %s fault "%s", got %s "%s"', $code, $message, $f->faultcode, $f->getMessage()));
        }
    }

    public function summary(): int
    {
        echo $this->passed, ' passed, ', $this->failed, " failed\n";
        return $this->failed === 0 ? 0 : 1;
    }

    private function fail(string $label, string $detail): void
    {
        $this->failed++;
        fwrite(STDOUT, "FAIL [{$this->group}] {$label}" . ($detail !== '' ? ": {$detail}" : '') . "\n");
    }

    public static function show(mixed $v): string
    {
        $s = json_encode($v, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES | JSON_PARTIAL_OUTPUT_ON_ERROR);
        return strlen((string)$s) > 300 ? substr($s, 0, 300) . '...' : (string)$s;
    }
}

/** SoapClient calls that remember which operations were exercised. */
final class Api
{
    /** @var array<string, true> */
    public array $called = [];
    public SoapClient $client;

    public function __construct(public readonly string $wsdlUrl)
    {
        $this->client = new SoapClient($wsdlUrl, [
            'cache_wsdl' => WSDL_CACHE_NONE, 'trace' => true, 'exceptions' => true,
            'connection_timeout' => 10, 'keep_alive' => false,
        ]);
    }

    public function call(string $op, array $args): mixed
    {
        $this->called[$op] = true;
        return $this->client->__soapCall($op, $args);
    }

    public function as(string $user, string $password): Caller
    {
        return new Caller($this, $user, $password);
    }
}

/** Calls operations with one account's credentials put in front of the parameters. */
final class Caller
{
    public function __construct(private Api $api, private string $user, private string $password)
    {
    }

    public function __call(string $op, array $args): mixed
    {
        return $this->api->call($op, [$this->user, $this->password, ...$args]);
    }
}

/**
 * Posts a hand-written envelope shaped like the C++ client's requests:
 * the operation element first in the Body, multi-reference records after it.
 * Returns [status, content type, body].
 */
function post_raw(string $endpoint, string $operation, string $params, string $records = ''): array
{
    $xml = '<?xml version="1.0" encoding="UTF-8"?>'
        . '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"'
        . ' xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"'
        . ' xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">'
        . '<SOAP-ENV:Body xmlns:NS1="http://localhost/mantisconnect">'
        . '<NS1:' . $operation . ' SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">'
        . $params . '</NS1:' . $operation . '>' . $records
        . '</SOAP-ENV:Body></SOAP-ENV:Envelope>';
    $ctx = stream_context_create(['http' => [
        'method' => 'POST',
        'header' => "Content-Type: text/xml; charset=\"utf-8\"\r\n"
            . 'SOAPAction: "http://localhost/demo/api/soap/mantisconnect.php/' . $operation . "\"\r\n",
        'content' => $xml,
        'ignore_errors' => true,
        'timeout' => 10,
    ]]);
    $body = (string)@file_get_contents($endpoint, false, $ctx);
    $headers = $http_response_header ?? [];
    $status = preg_match('#^HTTP/\S+ (\d+)#', $headers[0] ?? '', $m) ? (int)$m[1] : 0;
    $type = '';
    foreach ($headers as $h) {
        if (stripos($h, 'Content-Type:') === 0) {
            $type = trim(substr($h, 13));
        }
    }
    return [$status, $type, $body];
}

/** The credentials elements of a raw request. */
function raw_credentials(string $user, string $password): string
{
    return '<username xsi:type="xsd:string">' . htmlspecialchars($user) . '</username>'
        . '<password xsi:type="xsd:string">' . htmlspecialchars($password) . '</password>';
}

/** The ids of a list of records. */
function ids(array $records): array
{
    return array_map(fn ($r) => $r->id, $records);
}

/** An issue with the members that change on every write taken out, for comparisons. */
function stable(stdClass $issue): array
{
    $copy = json_decode(json_encode($issue), true);
    unset($copy['last_updated']);
    return $copy;
}
