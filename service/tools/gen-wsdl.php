<?php
declare(strict_types=1);
// Regenerates service/mantisconnect.wsdl (the newer edition, 72 operations)
// and service/mantisconnect-older.wsdl (the older one, 64 operations) from
// src/ServiceInterface.php. With --check it only reports whether the
// committed files are up to date.
require_once __DIR__ . '/../src/WsdlWriter.php';

$status = 0;
foreach ([ServiceInterface::NEWER, ServiceInterface::OLDER] as $edition) {
    $target = WsdlWriter::file($edition);
    $wsdl = WsdlWriter::write($edition);
    if (in_array('--check', $argv, true)) {
        if (!is_file($target) || file_get_contents($target) !== $wsdl) {
            fwrite(STDERR, basename($target) . " is out of date; run php service/tools/gen-wsdl.php\n");
            $status = 1;
        }
        continue;
    }
    file_put_contents($target, $wsdl);
    echo "wrote ", realpath($target), "\n";
}
exit($status);
