<?php
declare(strict_types=1);

// A server started with run-service --older: the older description, and
// the newer operations answered as an older server answers any operation
// it lacks. $env['older'] is that server's endpoint.
return [
    'older description' => function (Harness $t, array $env) {
        $body = (string)file_get_contents($env['older'] . '?wsdl');
        $committed = (string)file_get_contents(WsdlWriter::file(ServiceInterface::OLDER));
        $t->eq(WsdlWriter::withAddress($committed, $env['older']), $body, 'serves the committed older description');
        $t->eq($committed, WsdlWriter::write(ServiceInterface::OLDER), 'committed older file matches the interface table');
        $client = new SoapClient($env['older'] . '?wsdl', ['cache_wsdl' => WSDL_CACHE_NONE, 'keep_alive' => false]);
        $t->eq([count($client->__getFunctions()), count($client->__getTypes())], [64, 33], '64 operations, 33 types');
        $t->eq($client->mc_enum_get('tarnwick', 'quom', 'view_state'), '10:public,50:private', 'an older operation works');
    },
    'newer operations are unknown' => function (Harness $t, array $env) {
        $newer = array_diff_key(ServiceInterface::operations(), ServiceInterface::operations(ServiceInterface::OLDER));
        $t->eq(count($newer), 8, 'eight operations are newer');
        $seen = [];
        foreach (array_keys($newer) as $op) {
            [$status, $type, $body] = post_raw($env['older'], $op, raw_credentials('tarnwick', 'quom'));
            $fault = soap_body($body)->find('Fault');
            $seen[$op] = [$status, str_starts_with($type, 'text/xml'), trim((string)$fault?->find('faultcode')?->text),
                $fault?->find('faultstring')?->text];
            $t->eq($seen[$op], [500, true, 'SOAP-ENV:Server', "Procedure '$op' not present"], "$op on the older server");
        }
        // The same answer as for a name that no edition has.
        [$status, , $body] = post_raw($env['older'], 'mc_issue_frobnicate', raw_credentials('tarnwick', 'quom'));
        $t->eq([$status, trim((string)soap_body($body)->find('Fault')?->find('faultcode')?->text)], [500, 'SOAP-ENV:Server'],
            'an unknown name is answered alike');
    },
];
