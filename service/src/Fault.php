<?php
declare(strict_types=1);

/** The SOAP faults the operations answer with. */
final class Fault
{
    public static function accessDenied(): SoapFault
    {
        return new SoapFault('Client', 'Access denied');
    }

    /** "Issue '999' does not exist." */
    public static function notFound(string $what, int|string $id): SoapFault
    {
        return new SoapFault('Client', sprintf("%s '%s' does not exist.", $what, $id));
    }

    public static function client(string $message): SoapFault
    {
        return new SoapFault('Client', $message);
    }
}
