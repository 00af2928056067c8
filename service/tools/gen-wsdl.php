<?php
declare(strict_types=1);
// Regenerates service/mantisconnect.wsdl from src/ServiceInterface.php.
// With --check it only reports whether the committed file is up to date.
require_once __DIR__ . '/../src/WsdlWriter.php';

$target = __DIR__ . '/../mantisconnect.wsdl';
$wsdl = WsdlWriter::write();
if (in_array('--check', $argv, true)) {
    if (!is_file($target) || file_get_contents($target) !== $wsdl) {
        fwrite(STDERR, "mantisconnect.wsdl is out of date; run php service/tools/gen-wsdl.php\n");
        exit(1);
    }
    exit(0);
}
file_put_contents($target, $wsdl);
echo "wrote ", realpath($target), "\n";
