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

    /** Faultstrings longer than this many bytes are cut. */
    public const MAX_FAULTSTRING_BYTES = 1000;

    /** A whole SOAP 1.1 fault message, for answers given without SoapServer. */
    public static function envelope(string $code, string $message): string
    {
        return '<?xml version="1.0" encoding="UTF-8"?>' . "\n"
            . '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body>'
            . '<SOAP-ENV:Fault><faultcode>SOAP-ENV:' . $code . '</faultcode><faultstring>'
            . htmlspecialchars($message, ENT_XML1 | ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8')
            . '</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>' . "\n";
    }

    /**
     * The response with the text of its faultstring cut to at most
     * MAX_FAULTSTRING_BYTES (at a character boundary, marked with "..."),
     * so that a fault quoting an oversized input does not send it back.
     */
    public static function clipFaultString(string $response): string
    {
        $open = strpos($response, '<faultstring>');
        $close = $open === false ? false : strpos($response, '</faultstring>', $open);
        if ($close === false || $close - $open <= self::MAX_FAULTSTRING_BYTES) {
            return $response;
        }
        $start = $open + strlen('<faultstring>');
        $text = html_entity_decode(substr($response, $start, $close - $start), ENT_XML1 | ENT_QUOTES, 'UTF-8');
        if (strlen($text) <= self::MAX_FAULTSTRING_BYTES) {
            return $response;
        }
        $cut = self::cutAtCharacter($text, self::MAX_FAULTSTRING_BYTES - 3);
        return substr($response, 0, $start)
            . htmlspecialchars($cut . '...', ENT_XML1 | ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8')
            . substr($response, $close);
    }

    /**
     * The first $bytes bytes of a UTF-8 text or fewer, so that the cut never
     * falls inside a multi-byte character: continuation bytes at the cut are
     * given back together with the lead byte they belong to.
     */
    public static function cutAtCharacter(string $text, int $bytes): string
    {
        if (strlen($text) <= $bytes) {
            return $text;
        }
        // Back up over continuation bytes (10xxxxxx) to the start of the character
        // at the cut; a character has at most three, more is not UTF-8 to keep whole.
        $end = $bytes;
        while ($end > max(0, $bytes - 3) && (ord($text[$end]) & 0xC0) === 0x80) {
            $end--;
        }
        return (ord($text[$end]) & 0xC0) === 0x80 ? substr($text, 0, $bytes) : substr($text, 0, $end);
    }
}
