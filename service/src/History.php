<?php
declare(strict_types=1);

/**
 * Writes an issue's change log. Each event is one row: who, when (Unix
 * seconds), the event code, and for a field change the column (or custom
 * field) name with the old and new raw values. Events that add something
 * carry it in new_value, events that remove something in old_value.
 */
final class History
{
    public const FIELD_CHANGED = 0;
    public const ISSUE_CREATED = 1;
    public const NOTE_ADDED = 2;
    public const NOTE_EDITED = 3;
    public const NOTE_DELETED = 4;
    public const FILE_ADDED = 9;
    public const FILE_DELETED = 10;
    public const MONITOR_ADDED = 12;
    public const MONITOR_REMOVED = 13;
    public const RELATIONSHIP_ADDED = 18;
    public const RELATIONSHIP_DELETED = 19;
    public const TAG_ATTACHED = 25;
    public const TAG_DETACHED = 26;

    /** Columns whose changes are not events of their own. */
    private const UNLOGGED = ['last_updated', 'date_submitted'];

    public function __construct(private readonly Database $db, private readonly int $userId)
    {
    }

    public function event(int $issueId, int $type, string $field = '', string $old = '', string $new = '', ?int $date = null): void
    {
        $this->db->insert('history', [
            'issue_id' => $issueId, 'user_id' => $this->userId, 'date' => $date ?? time(),
            'field' => $field, 'type' => $type, 'old_value' => $old, 'new_value' => $new,
        ]);
    }

    /** One field-change event per column of $set whose value differs from $current. */
    public function fieldChanges(int $issueId, array $current, array $set): void
    {
        foreach ($set as $column => $value) {
            if (in_array($column, self::UNLOGGED, true) || !array_key_exists($column, $current)) {
                continue;
            }
            $old = (string)($current[$column] ?? '');
            $new = (string)($value ?? '');
            if ($old !== $new) {
                $this->event($issueId, self::FIELD_CHANGED, $column, $old, $new);
            }
        }
    }

    /** A note id as the log writes it: seven digits, zero-padded. */
    public static function noteId(int $id): string
    {
        return sprintf('%07d', $id);
    }
}
