<?php
declare(strict_types=1);

/**
 * Reading records that arrive in requests. PHP's SoapServer hands them over
 * as stdClass objects: a member absent from the request is no property at
 * all, a member sent with xsi:nil="true" is a property holding null. So
 * has() tells "left alone" from "sent", and isNil() tells "cleared".
 */
final class Input
{
    public static function has(mixed $record, string $member): bool
    {
        return is_object($record) && property_exists($record, $member);
    }

    public static function isNil(mixed $record, string $member): bool
    {
        return self::has($record, $member) && $record->$member === null;
    }

    public static function get(mixed $record, string $member): mixed
    {
        return self::has($record, $member) ? $record->$member : null;
    }

    public static function text(mixed $value): string
    {
        return is_scalar($value) ? (string)$value : '';
    }

    /**
     * An integer parameter or member. PHP decodes an xsd:long beyond 64 bits
     * as a float (and a value typed xsd:string as a string); both are
     * refused rather than silently wrapped to another id.
     */
    public static function int(mixed $value): int
    {
        if (is_int($value)) {
            return $value;
        }
        if (is_string($value) && preg_match('/^\s*[+-]?\d+\s*$/', $value)) {
            $int = filter_var(trim($value), FILTER_VALIDATE_INT);
            return $int !== false ? $int : throw self::outOfRange($value);
        }
        if (is_float($value)) {
            if (!is_finite($value) || abs($value) >= 9.2233720368547758E+18) {
                throw self::outOfRange($value);
            }
            return (int)$value;
        }
        return is_numeric($value) ? (int)(float)$value : 0;
    }

    private static function outOfRange(mixed $value): SoapFault
    {
        return Fault::client(sprintf("Number '%s' is out of range.", is_float($value) ? sprintf('%.0f', $value) : trim((string)$value)));
    }

    public static function bool(mixed $value): bool
    {
        return $value === true || $value === 1 || $value === '1' || $value === 'true';
    }

    /** Array members and array parameters: null and anything else read as no elements. */
    public static function items(mixed $value): array
    {
        if (is_array($value)) {
            return array_values(array_filter($value, 'is_object'));
        }
        return is_object($value) ? [$value] : [];
    }

    /**
     * An IntegerArray parameter or member as a list of integers; a single
     * number reads as a list of one. Null when it was not sent (or nil).
     */
    public static function intList(mixed $value): ?array
    {
        if ($value === null) {
            return null;
        }
        $items = is_array($value) ? $value : [$value];
        return array_values(array_map([self::class, 'int'], array_filter($items, 'is_scalar')));
    }

    /**
     * A StringArray parameter or member as a list of texts; a single text
     * reads as a list of one. Null when it was not sent (or nil).
     */
    public static function textList(mixed $value): ?array
    {
        if ($value === null) {
            return null;
        }
        $items = is_array($value) ? $value : [$value];
        return array_values(array_map('strval', array_filter($items, 'is_scalar')));
    }

    /** An id given in an ObjectRef/AccountData-like record, or null when it carries none. */
    public static function refId(mixed $ref): ?int
    {
        $id = self::get($ref, 'id');
        return is_numeric($id) && (int)$id !== 0 ? (int)$id : null;
    }

    public static function refName(mixed $ref): ?string
    {
        $name = self::get($ref, 'name');
        return is_string($name) && $name !== '' ? $name : null;
    }

    /**
     * Resolves an ObjectRef naming a value of an enumeration, by id first
     * and else by name. Returns null when the record names nothing; faults
     * when it names a value the enumeration lacks.
     */
    public static function enumValue(mixed $ref, string $list, string $what): ?int
    {
        if (!is_object($ref)) {
            return null;
        }
        $id = self::get($ref, 'id');
        if (is_numeric($id)) {
            if (!isset(Enums::LISTS[$list][(int)$id])) {
                throw Fault::client(sprintf("Invalid %s id '%d'.", $what, (int)$id));
            }
            return (int)$id;
        }
        $name = self::refName($ref);
        if ($name !== null) {
            $value = array_search($name, Enums::LISTS[$list], true);
            if ($value === false) {
                throw Fault::client(sprintf("Invalid %s '%s'.", $what, $name));
            }
            return (int)$value;
        }
        return null;
    }
}
