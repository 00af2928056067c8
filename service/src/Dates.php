<?php
declare(strict_types=1);

/** xsd:dateTime texts in and out; stored and answered in UTC with a "Z". */
final class Dates
{
    public static function now(): string
    {
        return gmdate('Y-m-d\TH:i:s\Z');
    }

    /**
     * Parses an xsd:dateTime (with "Z", an offset, or no zone, read as UTC)
     * or a bare date, and returns it normalised to UTC. Null for anything
     * that is not such a text.
     */
    public static function normalise(mixed $text): ?string
    {
        if (!is_string($text)) {
            return null;
        }
        $text = trim($text);
        $re = '/^(-?\d{4,})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}):(\d{2})(\.\d+)?)?(Z|[+-]\d{2}:\d{2})?$/';
        if (!preg_match($re, $text, $m)) {
            return null;
        }
        $zone = ($m[8] ?? '') === '' || $m[8] === 'Z' ? '+00:00' : $m[8];
        $time = ($m[4] ?? '') === '' ? '00:00:00' : $m[4] . ':' . $m[5] . ':' . $m[6];
        $dt = DateTimeImmutable::createFromFormat(
            'Y-m-d H:i:sP', sprintf('%s-%s-%s %s%s', $m[1], $m[2], $m[3], $time, $zone)
        );
        if ($dt === false) {
            return null;
        }
        return $dt->setTimezone(new DateTimeZone('UTC'))->format('Y-m-d\TH:i:s\Z');
    }
}
