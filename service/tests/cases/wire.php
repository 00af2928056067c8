<?php
declare(strict_types=1);

const NS_ENV = 'http://schemas.xmlsoap.org/soap/envelope/';
const NS_ENC = 'http://schemas.xmlsoap.org/soap/encoding/';
const NS_XSI = 'http://www.w3.org/2001/XMLSchema-instance';
const NS_XSD = 'http://www.w3.org/2001/XMLSchema';
const NS_MC = 'http://localhost/mantisconnect';

/** The Body element of a response envelope. */
function soap_body(string $xml): XmlNode
{
    $envelope = MiniXml::parse($xml);
    if ($envelope->ns !== NS_ENV || $envelope->name !== 'Envelope') {
        throw new RuntimeException('not a SOAP 1.1 envelope');
    }
    return $envelope->find('Body') ?? throw new RuntimeException('no Body');
}

/** xsi:type of an element as "{namespace}name". */
function xsi_type(?XmlNode $node): ?string
{
    $type = $node?->attr(NS_XSI, 'type');
    return $type === null ? null : $node->resolve($type);
}

/** SOAP-ENC:arrayType of an element as "{namespace}name[count]". */
function array_type(?XmlNode $node): ?string
{
    $type = $node?->attr(NS_ENC, 'arrayType');
    if ($type === null || !preg_match('/^(.*)(\[\d*\])$/', $type, $m)) {
        return null;
    }
    return $node->resolve($m[1]) . $m[2];
}

/** The "return" element of a successful raw call, checking status and content type on the way. */
function raw_ok(Harness $t, array $response, string $label): ?XmlNode
{
    [$status, $type, $body] = $response;
    if (!$t->eq($status, 200, "$label: HTTP 200") || !$t->ok(str_starts_with($type, 'text/xml'), "$label: text/xml", $type)) {
        fwrite(STDOUT, substr($body, 0, 600) . "\n");
        return null;
    }
    $reply = soap_body($body)->all()[0] ?? null;
    $t->ok($reply !== null && $reply->ns === NS_MC, "$label: response element in the service namespace");
    $t->eq($reply === null ? 0 : count($reply->all()), 1, "$label: response element has one child");
    return $reply?->find('return');
}

return [
    'response frame' => function (Harness $t, array $env) {
        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_version', ''), 'mc_version');
        $t->eq(xsi_type($ret), '{' . NS_XSD . '}string', 'return typed xsd:string');
        $t->eq($ret?->text, '1.2.19', 'version text');

        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_enum_status', raw_credentials('tarnwick', 'quom')), 'mc_enum_status');
        $t->eq(xsi_type($ret), '{' . NS_MC . '}ObjectRefArray', 'array typed with its array type');
        $t->eq(array_type($ret), '{' . NS_MC . '}ObjectRef[7]', 'SOAP-ENC:arrayType with element type and count');
        $items = $ret?->all() ?? [];
        $t->eq(array_unique(array_map(fn ($i) => $i->name . ' ' . xsi_type($i), $items)), ['item {' . NS_MC . '}ObjectRef'],
            'items typed as records');
        $t->eq($items[4]->find('name')?->text, 'assigned', 'fifth status');
        $t->eq(xsi_type($items[4]->find('id')), '{' . NS_XSD . '}long', 'ids typed xsd:long');

        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_issue_get',
            raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">12938</issue_id>'), 'mc_issue_get');
        $t->eq(xsi_type($ret), '{' . NS_MC . '}IssueData', 'record typed with xsi:type');
        $refs = array_filter($ret?->descendants() ?? [], fn ($n) => isset($n->attrs['href']) || isset($n->attrs['id']));
        $t->eq(count($refs), 0, 'no shared references (href/id) in the response');
        $t->eq($ret?->find('due_date')?->text, '2024-06-30T00:00:00Z', 'date text form');
        $t->eq(xsi_type($ret?->find('due_date')), '{' . NS_XSD . '}dateTime', 'date typed xsd:dateTime');
        $t->eq(array_type($ret?->find('notes')), '{' . NS_MC . '}IssueNoteData[3]', 'notes array');
        $t->eq(xsi_type($ret?->find('notes/item/reporter')), '{' . NS_MC . '}AccountData', 'nested record in an array item');
        $t->eq(array_map(fn ($n) => $n->name, $ret?->all() ?? []), array_keys(ServiceInterface::records()['IssueData']),
            'members in declaration order');

        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_project_get_issues',
            raw_credentials('username', 'kelpmint') . '<project_id xsi:type="xsd:long">6</project_id>'
            . '<page_number xsi:type="xsd:long">1</page_number><per_page xsi:type="xsd:long">10</per_page>'), 'empty list');
        $t->eq(array_type($ret), '{' . NS_MC . '}IssueData[0]', 'empty array keeps its type and count 0');
        $t->eq(count($ret?->all() ?? [1]), 0, 'empty array has no items');

        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_project_get_issue_headers',
            raw_credentials('username', 'kelpmint') . '<project_id xsi:type="xsd:long">5</project_id>'
            . '<page_number xsi:type="xsd:long">1</page_number><per_page xsi:type="xsd:long">1</per_page>'), 'headers');
        $t->eq(array_map(fn ($n) => $n->name, $ret?->find('item')?->all() ?? []),
            array_keys(ServiceInterface::records()['IssueHeaderData']), 'header carries every member');

        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_project_get_categories',
            raw_credentials('username', 'kelpmint') . '<project_id xsi:type="xsd:long">1</project_id>'), 'text list');
        $t->eq(xsi_type($ret), '{' . NS_MC . '}StringArray', 'typed StringArray');
        $t->eq(array_type($ret), '{' . NS_XSD . '}string[3]', 'of xsd:string');
        $t->eq(array_map(fn ($i) => [xsi_type($i), $i->text], $ret?->all() ?? []),
            [['{' . NS_XSD . '}string', 'Backend'], ['{' . NS_XSD . '}string', 'General'], ['{' . NS_XSD . '}string', 'UI']], 'text items');

        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_issue_attachment_get',
            raw_credentials('username', 'kelpmint') . '<issue_attachment_id xsi:type="xsd:long">1</issue_attachment_id>'), 'bytes');
        $t->eq(xsi_type($ret), '{' . NS_XSD . '}base64Binary', 'bytes typed xsd:base64Binary');
        $t->eq(base64_decode((string)$ret?->text), Seeder::binarySample(), 'base64 content');

        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_issue_exists',
            raw_credentials('username', 'kelpmint') . '<issue_id>12938</issue_id>'), 'untyped parameter');
        $t->eq([xsi_type($ret), $ret?->text], ['{' . NS_XSD . '}boolean', 'true'], 'parameter without xsi:type is read by the WSDL');
    },
    'faults' => function (Harness $t, array $env) {
        $rows = [
            // label, operation, parameters, fault code in the envelope namespace, fault text ('' = any)
            ['wrong password', 'mc_enum_status', raw_credentials('tarnwick', 'nope'), 'Client', 'Access denied'],
            ['no credentials', 'mc_enum_resolutions', '', 'Client', ''],
            ['unknown issue', 'mc_issue_get', raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">999</issue_id>',
                'Client', "Issue '999' does not exist."],
            ['largest long', 'mc_issue_get', raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">9223372036854775807</issue_id>',
                'Client', "Issue '9223372036854775807' does not exist."],
            ['long beyond 64 bits', 'mc_issue_get', raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">9223372036854775808</issue_id>',
                'Client', "Number '9223372036854775808' is out of range."],
            ['id typed as text', 'mc_issue_get', raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:string">4294967296</issue_id>',
                'Client', "Issue '4294967296' does not exist."],
            ['negative id', 'mc_issue_get', raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">-4294967296</issue_id>',
                'Client', "Issue '-4294967296' does not exist."],
            ['nil issue', 'mc_issue_update', raw_credentials('username', 'kelpmint')
                . '<issueId xsi:type="xsd:long">12938</issueId><issue xsi:nil="true"/>', 'Client', 'Issue data is missing.'],
            ['nil project', 'mc_project_add', raw_credentials('tarnwick', 'quom') . '<project xsi:nil="true"/>',
                'Client', 'Project data is missing.'],
            ['unknown operation', 'mc_issue_frobnicate', raw_credentials('tarnwick', 'quom'), '', ''],
        ];
        foreach ($rows as [$label, $op, $params, $code, $text]) {
            [$status, $type, $body] = post_raw($env['endpoint'], $op, $params);
            $t->eq($status, 500, "$label: HTTP 500");
            $t->ok(str_starts_with($type, 'text/xml'), "$label: text/xml", $type);
            $fault = soap_body($body)->find('Fault');
            $t->ok($fault !== null && $fault->ns === NS_ENV, "$label: SOAP fault");
            $faultcode = $fault?->find('faultcode');
            $resolved = $faultcode === null ? '' : $faultcode->resolve(trim($faultcode->text));
            $t->ok(str_starts_with($resolved, '{' . NS_ENV . '}') && ($code === '' || str_ends_with($resolved, '}' . $code)),
                "$label: faultcode", $resolved);
            if ($text !== '') {
                $t->eq($fault?->find('faultstring')?->text, $text, "$label: faultstring");
            }
        }
        $ctx = stream_context_create(['http' => ['method' => 'POST', 'header' => "Content-Type: text/xml\r\n",
            'content' => '<not-soap', 'ignore_errors' => true, 'timeout' => 5]]);
        $body = (string)file_get_contents($env['endpoint'], false, $ctx);
        $t->ok(soap_body($body)->find('Fault') !== null && !str_contains($body, '<br'),
            'malformed XML gives a SOAP fault, not an HTML error');
    },
    'long fault texts cut between characters' => function (Harness $t, array $env) {
        $rows = [
            // label, text, bytes, expected
            ['short text kept', 'abc', 5, 'abc'],
            ['ASCII cut exactly', 'abcdef', 4, 'abcd'],
            ['cut inside a two-byte character', "ab\xC3\xA9", 3, 'ab'],
            ['cut after a two-byte character', "a\xC3\xA9b", 3, "a\xC3\xA9"],
            ['cut after the second of four bytes', "a\xF0\x9F\x98\x80", 3, 'a'],
            ['cut after the third of four bytes', "a\xF0\x9F\x98\x80", 4, 'a'],
            ['stray continuation bytes are not walked back over', str_repeat("\x80", 10), 6, str_repeat("\x80", 6)],
        ];
        foreach ($rows as [$label, $text, $bytes, $expected]) {
            $t->eq(bin2hex(Fault::cutAtCharacter($text, $bytes)), bin2hex($expected), $label);
        }
        // Through the service: the faultstring keeps its text up to the last whole character.
        $name = 'x' . str_repeat('é', 1500);
        $response = post_raw($env['endpoint'], 'mc_enum_get',
            raw_credentials('username', 'kelpmint') . '<enumeration xsi:type="xsd:string">' . $name . '</enumeration>');
        $text = (string)soap_body($response[2])->find('Fault')?->find('faultstring')?->text;
        $t->eq([strlen($text), substr($text, -3)], [999, '...'], 'cut to whole characters and marked');
        $t->ok(str_starts_with("Enumeration '" . $name, substr($text, 0, -3)), 'the start of the text is kept', substr($text, 0, 40));
    },
    'multi-reference issue update' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $id = $d->mc_issue_add((object)['project' => (object)['id' => 1], 'summary' => 'Wire target', 'category' => 'UI',
            'handler' => (object)['id' => 2], 'due_date' => '2025-01-01T00:00:00Z', 'description' => 'Keep?',
            'monitors' => [(object)['id' => 3]], 'platform' => 'arm64']);
        $params = raw_credentials('username', 'kelpmint') . '<issueId xsi:type="xsd:long">' . $id . '</issueId><issue href="#1"/>';
        $records = '<NS1:IssueData id="1" xsi:type="NS1:IssueData">'
            . '<id xsi:type="xsd:long">' . $id . '</id>'
            . '<view_state href="#2"/>'
            . '<status href="#3"/>'
            . '<summary xsi:type="xsd:string">Wire &lt;summary&gt; &amp; ✓</summary>'
            . '<handler xsi:nil="true"/>'
            . '<resolution href="#4"/>'
            . '<description xsi:nil="true"/>'
            . '<notes xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS1:IssueNoteData[1]"><item href="#5"/></notes>'
            . '<due_date xsi:type="xsd:dateTime">2026-01-02T03:04:05+02:00</due_date>'
            . '<monitors xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS1:AccountData[0]"></monitors>'
            . '<sticky xsi:type="xsd:boolean">true</sticky>'
            . '<tags xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS1:ObjectRef[2]"><item href="#7"/><item href="#8"/></tags>'
            . '</NS1:IssueData>'
            . '<NS1:ObjectRef id="2" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">50</id><name xsi:type="xsd:string">private</name></NS1:ObjectRef>'
            . '<NS1:ObjectRef id="3" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">80</id><name xsi:type="xsd:string">assigned</name></NS1:ObjectRef>'
            . '<NS1:ObjectRef id="4" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">20</id></NS1:ObjectRef>'
            . '<NS1:IssueNoteData id="5" xsi:type="NS1:IssueNoteData"><reporter href="#6"/><text xsi:type="xsd:string">Wire note</text></NS1:IssueNoteData>'
            . '<NS1:AccountData id="6" xsi:type="NS1:AccountData"><id xsi:type="xsd:long">1</id></NS1:AccountData>'
            . '<NS1:ObjectRef id="7" xsi:type="NS1:ObjectRef"><name xsi:type="xsd:string">ui</name></NS1:ObjectRef>'
            . '<NS1:ObjectRef id="8" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">3</id><name xsi:type="xsd:string"></name></NS1:ObjectRef>';
        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_issue_update', $params, $records), 'update');
        $t->eq($ret?->text, 'true', 'answers true');
        $i = $d->mc_issue_get($id);
        $rows = [
            ['view_state by href', $i->view_state->id, 50],
            ['status id wins over its stale name', [$i->status->id, $i->status->name], [80, 'resolved']],
            ['resolution by id only', $i->resolution->name, 'fixed'],
            ['escaped and non-ASCII text', $i->summary, 'Wire <summary> & ✓'],
            ['nil handler clears it', property_exists($i, 'handler'), false],
            ['nil text empties it', $i->description, ''],
            ['offset date stored in UTC', $i->due_date, '2026-01-02T01:04:05Z'],
            ['empty monitors array clears them', $i->monitors, []],
            ['sticky', $i->sticky, true],
            ['nested refs in an array item', array_map(fn ($n) => [$n->text, $n->reporter->name], $i->notes), [['Wire note', 'tarnwick']]],
            ['array of refs', array_map(fn ($x) => $x->name, $i->tags), ['crash', 'ui']],
            ['absent members untouched', [$i->category, $i->platform, $i->project->id], ['UI', 'arm64', 1]],
        ];
        foreach ($rows as [$label, $actual, $expected]) {
            $t->eq($actual, $expected, $label);
        }

        // An issue with every flag lowered: an IssueData element without children.
        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_issue_update', $params, '<NS1:IssueData id="1" xsi:type="NS1:IssueData"/>'), 'empty record');
        $t->eq(stable($d->mc_issue_get($id)), stable($i), 'an empty IssueData changes nothing');

        // Only status and resolution, as the window sends after changing nothing else.
        $records = '<NS1:IssueData id="1" xsi:type="NS1:IssueData"><status href="#2"/><resolution href="#3"/></NS1:IssueData>'
            . '<NS1:ObjectRef id="2" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">90</id></NS1:ObjectRef>'
            . '<NS1:ObjectRef id="3" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">30</id></NS1:ObjectRef>';
        raw_ok($t, post_raw($env['endpoint'], 'mc_issue_update', $params, $records), 'status only');
        $j = $d->mc_issue_get($id);
        $t->eq([$j->status->name, $j->resolution->name, $j->summary], ['closed', 'reopened', $i->summary], 'status and resolution only');
        $d->mc_issue_delete($id);
    },
    'other record parameters' => function (Harness $t, array $env) {
        $d = $env['dev'];
        $id = $d->mc_issue_add((object)['project' => (object)['id' => 5], 'summary' => 'Raw tags']);
        $params = raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">' . $id . '</issue_id>'
            . '<tags xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS1:TagData[2]"><item href="#1"/><item href="#2"/></tags>';
        $records = '<NS1:TagData id="1" xsi:type="NS1:TagData"><id xsi:type="xsd:long">4</id></NS1:TagData>'
            . '<NS1:TagData id="2" xsi:type="NS1:TagData"><name xsi:type="xsd:string">wire-made</name>'
            . '<description xsi:type="xsd:string">From a raw request</description></NS1:TagData>';
        raw_ok($t, post_raw($env['endpoint'], 'mc_issue_set_tags', $params, $records), 'set tags');
        $t->eq(array_map(fn ($x) => $x->name, $d->mc_issue_get($id)->tags), ['performance', 'wire-made'], 'TagData array by reference');

        $params = raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">' . $id . '</issue_id>'
            . '<tags xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS1:TagData[0]"></tags>';
        raw_ok($t, post_raw($env['endpoint'], 'mc_issue_set_tags', $params), 'empty tags');
        $t->eq($d->mc_issue_get($id)->tags, [], 'empty TagData array clears the tags');

        $params = raw_credentials('username', 'kelpmint') . '<tag href="#1"/>';
        $records = '<NS1:TagData id="1" xsi:type="NS1:TagData"><user_id href="#2"/><name xsi:type="xsd:string">wire-tag</name>'
            . '<date_created xsi:type="xsd:dateTime">2026-01-02T03:04:05Z</date_created></NS1:TagData>'
            . '<NS1:AccountData id="2" xsi:type="NS1:AccountData"><id xsi:type="xsd:long">1</id><name xsi:type="xsd:string">tarnwick</name></NS1:AccountData>';
        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_tag_add', $params, $records), 'tag add');
        $tagId = (int)$ret?->text;
        $t->eq(xsi_type($ret), '{' . NS_XSD . '}long', 'id typed xsd:long');
        $tag = array_values(array_filter($d->mc_tag_get_all(1, -1)->results, fn ($x) => $x->id === $tagId));
        $t->eq(array_map(fn ($x) => [$x->name, $x->user_id->name], $tag), [['wire-tag', 'username']], 'tag added; creator is the caller');

        $bytes = Seeder::binarySample();
        $params = raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">' . $id . '</issue_id>'
            . '<name xsi:type="xsd:string">raw.bin</name><file_type xsi:type="xsd:string">application/x-raw</file_type>'
            . '<content xsi:type="xsd:base64Binary">' . base64_encode($bytes) . '</content>';
        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_issue_attachment_add', $params), 'attachment add');
        $t->eq($d->mc_issue_attachment_get((int)$ret?->text), $bytes, 'base64 request content stored exactly');

        $params = raw_credentials('username', 'kelpmint') . '<issue_id xsi:type="xsd:long">' . $id . '</issue_id><note href="#1"/>';
        $records = '<NS1:IssueNoteData id="1" xsi:type="NS1:IssueNoteData"><text xsi:type="xsd:string">Raw note</text>'
            . '<view_state href="#2"/><time_tracking xsi:type="xsd:long">5000000000</time_tracking></NS1:IssueNoteData>'
            . '<NS1:ObjectRef id="2" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">50</id></NS1:ObjectRef>';
        raw_ok($t, post_raw($env['endpoint'], 'mc_issue_note_add', $params, $records), 'note add');
        $n = $d->mc_issue_get($id)->notes[0];
        $t->eq([$n->text, $n->view_state->name, $n->time_tracking], ['Raw note', 'private', 5000000000], 'note with a 64-bit value');

        $params = raw_credentials('tarnwick', 'quom') . '<project href="#1"/>';
        $records = '<NS1:ProjectData id="1" xsi:type="NS1:ProjectData"><name xsi:type="xsd:string">Wire Project</name>'
            . '<status href="#2"/><enabled xsi:type="xsd:boolean">false</enabled>'
            . '<subprojects xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS1:ProjectData[0]"></subprojects></NS1:ProjectData>'
            . '<NS1:ObjectRef id="2" xsi:type="NS1:ObjectRef"><id xsi:type="xsd:long">70</id><name xsi:type="xsd:string">obsolete</name></NS1:ObjectRef>';
        $ret = raw_ok($t, post_raw($env['endpoint'], 'mc_project_add', $params, $records), 'project add');
        $pid = (int)$ret?->text;
        $p = array_values(array_filter($env['admin']->mc_projects_get_user_accessible(), fn ($x) => $x->id === $pid));
        $t->eq(array_map(fn ($x) => [$x->name, $x->status->name, $x->enabled], $p), [['Wire Project', 'obsolete', false]], 'project by reference');
        $env['admin']->mc_project_delete($pid);
        $d->mc_issue_delete($id);
    },
    'connection reuse' => function (Harness $t, array $env) {
        $url = parse_url($env['endpoint']);
        $sock = @stream_socket_client('tcp://' . $url['host'] . ':' . $url['port'], $errno, $errstr, 5);
        if (!$t->ok($sock !== false, 'connect', (string)$errstr)) {
            return;
        }
        stream_set_timeout($sock, 5);
        $body = '<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">'
            . '<SOAP-ENV:Body xmlns:NS1="http://localhost/mantisconnect"><NS1:mc_version/></SOAP-ENV:Body></SOAP-ENV:Envelope>';
        $request = "POST {$url['path']} HTTP/1.1\r\nHost: {$url['host']}:{$url['port']}\r\nConnection: keep-alive\r\n"
            . "Content-Type: text/xml; charset=\"utf-8\"\r\nSOAPAction: \"x\"\r\nContent-Length: " . strlen($body) . "\r\n\r\n" . $body;
        fwrite($sock, $request);
        $first = '';
        while (!feof($sock) && !str_contains($first, '</SOAP-ENV:Envelope>')) {
            $chunk = fread($sock, 8192);
            if ($chunk === '' || $chunk === false) {
                break;
            }
            $first .= $chunk;
        }
        $t->ok(str_contains($first, '1.2.19'), 'first request answered');
        $closes = stripos($first, "\r\nConnection: close") !== false;
        // A second request on the same connection is either answered or the server has closed
        // the connection after announcing it; it never hangs or answers garbage.
        @fwrite($sock, $request);
        $second = (string)@stream_get_contents($sock);
        $meta = stream_get_meta_data($sock);
        fclose($sock);
        $t->ok(!$meta['timed_out'], 'no hang on a reused connection');
        $t->ok($closes ? $second === '' : str_contains($second, '1.2.19'),
            $closes ? 'server announced and did close' : 'second request answered on the same connection');
    },
];
