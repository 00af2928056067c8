<?php
declare(strict_types=1);

// The served description and the HTTP surface around the endpoint.
return [
    'description served with this address' => function (Harness $t, array $env) {
        [$status, $type, $body] = [0, '', ''];
        $body = (string)file_get_contents($env['endpoint'] . '?wsdl');
        $status = (int)substr($http_response_header[0] ?? '', 9, 3);
        $t->eq($status, 200, 'GET ?wsdl answers 200');
        $t->ok(str_contains(implode("\n", $http_response_header), 'text/xml'), 'as text/xml');
        $t->ok(str_contains($body, '<soap:address location="' . $env['endpoint'] . '"/>'), 'address rewritten to this server');
        $committed = (string)file_get_contents(WsdlWriter::file(ServiceInterface::NEWER));
        $t->eq(WsdlWriter::withAddress($committed, $env['endpoint']), $body, 'served file is the committed one');
        $t->eq($committed, WsdlWriter::write(), 'committed file matches the interface table');
    },
    'description content' => function (Harness $t, array $env) {
        $client = $env['api']->client;
        $t->eq(count($client->__getFunctions()), 72, 'SoapClient sees 72 operations');
        $t->eq(count($client->__getTypes()), 42, 'SoapClient sees 42 types');
        $wsdl = MiniXml::parse((string)file_get_contents(__DIR__ . '/../../mantisconnect.wsdl'));
        $t->eq($wsdl->attr('', 'targetNamespace'), 'http://localhost/mantisconnect', 'targetNamespace');
        $ops = array_map(fn ($o) => $o->attr('', 'name'), $wsdl->find('portType')?->all('operation') ?? []);
        $t->eq($ops, array_keys(ServiceInterface::operations()), 'portType lists the operations in position order');
        $binding = $wsdl->find('binding');
        $t->eq($binding?->find('binding')?->attr('', 'style'), 'rpc', 'RPC style');
        $actions = [];
        $encoded = 0;
        foreach ($binding?->all('operation') ?? [] as $op) {
            $actions[$op->attr('', 'name')] = $op->find('operation')?->attr('', 'soapAction');
            foreach (['input/body', 'output/body'] as $path) {
                $body = $op->find($path);
                $encoded += (int)($body?->attr('', 'use') === 'encoded' && $body->attr('', 'namespace') === 'http://localhost/mantisconnect'
                    && $body->attr('', 'encodingStyle') === 'http://schemas.xmlsoap.org/soap/encoding/');
            }
        }
        $t->eq($actions['mc_issue_update'] ?? null, 'http://localhost/demo/api/soap/mantisconnect.php/mc_issue_update', 'soapAction of mc_issue_update');
        $t->eq(count($actions), 72, 'binding covers every operation');
        $t->eq($encoded, 144, 'every input and output is RPC/encoded in the service namespace');
        $messages = [];
        foreach ($wsdl->all('message') as $m) {
            $messages[$m->attr('', 'name')] = array_map(fn ($p) => $p->attr('', 'name') . ' ' . $p->attr('', 'type'), $m->all('part'));
        }
        $t->eq($messages['mc_issue_updateRequest'] ?? null,
            ['username xsd:string', 'password xsd:string', 'issueId xsd:long', 'issue tns:IssueData'], 'mc_issue_update parts');
        $t->eq($messages['mc_project_rename_category_by_nameRequest'] ?? null,
            ['username xsd:string', 'password xsd:string', 'project_id xsd:long', 'p_category_name xsd:string',
             'p_category_name_new xsd:string', 'p_assigned_to xsd:long'], 'category rename parts');
        $responses = array_filter($messages, fn ($k) => str_ends_with($k, 'Response'), ARRAY_FILTER_USE_KEY);
        $t->eq(array_values(array_unique(array_map(fn ($parts) => count($parts) . ' ' . explode(' ', $parts[0])[0], $responses))), ['1 return'],
            'every response has the single part "return"');
        $t->eq($wsdl->find('service/port/address')?->attr('', 'location'), WsdlWriter::PLACEHOLDER_ADDRESS, 'placeholder address');
        $types = [];
        foreach ($wsdl->find('types/schema')?->all('complexType') ?? [] as $ct) {
            $types[$ct->attr('', 'name')] = $ct;
        }
        $t->eq(count($types), 42, '42 schema types');
        $arrayOf = fn (string $name) => $types[$name]?->find('complexContent/restriction/attribute')?->attr('http://schemas.xmlsoap.org/wsdl/', 'arrayType');
        $t->eq([$arrayOf('StringArray'), $arrayOf('TagDataArray')], ['xsd:string[]', 'tns:TagData[]'], 'array element types');
        $members = fn (string $name) => array_map(fn ($e) => $e->attr('', 'name') . ($e->attr('', 'minOccurs') === '0' ? '?' : ''),
            $types[$name]?->find('sequence')?->all('element') ?? []);
        $t->eq($members('RelationshipData'), ['id?', 'type?', 'target_id?'], 'optional members in order');
        $t->eq(count(array_filter($members('IssueHeaderData'), fn ($m) => str_ends_with($m, '?'))), 0, 'IssueHeaderData members required');
        $t->eq($members('HistoryData'), ['date', 'userid', 'username', 'field', 'type', 'old_value', 'new_value'], 'HistoryData members required');
        $t->eq(count($members('FilterSearchData')), 37, 'FilterSearchData has 37 members');
        $t->eq($messages['mc_filter_search_issue_idsRequest'] ?? null,
            ['username xsd:string', 'password xsd:string', 'filter tns:FilterSearchData', 'page_number xsd:integer', 'per_page xsd:integer'],
            'search parts');
        $t->eq($messages['mc_issue_get_historyResponse'] ?? null, ['return tns:HistoryDataArray'], 'history result');
        $older = array_keys(ServiceInterface::operations(ServiceInterface::OLDER));
        $t->eq(array_slice($ops, 0, 64), $older, 'the older operations come first, in their order');
        $t->eq(WsdlWriter::write(ServiceInterface::OLDER), (string)file_get_contents(WsdlWriter::file(ServiceInterface::OLDER)),
            'older description file matches the interface table');
    },
    'other paths and methods' => function (Harness $t, array $env) {
        $base = 'http://' . parse_url($env['endpoint'], PHP_URL_HOST) . ':' . parse_url($env['endpoint'], PHP_URL_PORT);
        $ctx = stream_context_create(['http' => ['ignore_errors' => true, 'timeout' => 5]]);
        foreach (['/' => 404, '/demo/api/soap/other.php' => 404, ServiceInterface::ENDPOINT_PATH => 200] as $path => $code) {
            @file_get_contents($base . $path, false, $ctx);
            $t->eq((int)substr($http_response_header[0] ?? '', 9, 3), $code, "GET $path");
        }
        $put = stream_context_create(['http' => ['method' => 'PUT', 'ignore_errors' => true, 'timeout' => 5]]);
        @file_get_contents($env['endpoint'], false, $put);
        $t->eq((int)substr($http_response_header[0] ?? '', 9, 3), 405, 'PUT is refused');
    },
];
