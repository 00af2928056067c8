<?php
declare(strict_types=1);

/**
 * Thin wrapper around PDO/SQLite. Every statement goes through prepare()
 * with bound parameters; nothing is ever interpolated into SQL text except
 * fixed column/table names chosen by the caller's own code.
 */
final class Database
{
    private PDO $pdo;
    /** @var array<string, PDOStatement> insert statements by SQL text, reused for bulk writes */
    private array $inserts = [];

    public function __construct(string $file)
    {
        $this->pdo = new PDO('sqlite:' . $file, null, null, [
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
            PDO::ATTR_DEFAULT_FETCH_MODE => PDO::FETCH_ASSOC,
            PDO::ATTR_STRINGIFY_FETCHES => false,
        ]);
        $this->pdo->exec('PRAGMA foreign_keys = ON');
        $this->pdo->exec('PRAGMA busy_timeout = 5000');
        // With the write-ahead log (set on creation), NORMAL syncs at checkpoints
        // only: a crash of the machine may lose the last commits, never consistency.
        $this->pdo->exec('PRAGMA synchronous = NORMAL');
    }

    public function createSchema(): void
    {
        $this->pdo->exec('PRAGMA journal_mode = WAL');
        $this->transaction(fn () => $this->pdo->exec((string)file_get_contents(__DIR__ . '/schema.sql')));
    }

    /** @return array<string, mixed>|null */
    public function one(string $sql, array $params = []): ?array
    {
        $row = $this->query($sql, $params)->fetch();
        return $row === false ? null : $row;
    }

    /** @return list<array<string, mixed>> */
    public function all(string $sql, array $params = []): array
    {
        return $this->query($sql, $params)->fetchAll();
    }

    /** First column of the first row, or null. */
    public function value(string $sql, array $params = []): mixed
    {
        $v = $this->query($sql, $params)->fetchColumn();
        return $v === false ? null : $v;
    }

    /** @return list<mixed> first column of every row */
    public function column(string $sql, array $params = []): array
    {
        return $this->query($sql, $params)->fetchAll(PDO::FETCH_COLUMN);
    }

    /** Runs a statement and returns the number of rows it changed. */
    public function run(string $sql, array $params = []): int
    {
        return $this->query($sql, $params)->rowCount();
    }

    /**
     * Inserts one row; $table and the keys of $row come from code, never
     * from a request. Values whose key starts with "blob:" are bound as LOBs.
     */
    public function insert(string $table, array $row): int
    {
        $cols = [];
        $marks = [];
        $binds = [];
        foreach ($row as $key => $value) {
            $isBlob = str_starts_with($key, 'blob:');
            $col = $isBlob ? substr($key, 5) : $key;
            $cols[] = $col;
            $marks[] = ':' . $col;
            $binds[$col] = [$value, $isBlob];
        }
        $sql = 'INSERT INTO ' . $table . ' (' . implode(', ', $cols) . ') VALUES (' . implode(', ', $marks) . ')';
        $stmt = $this->inserts[$sql] ??= $this->pdo->prepare($sql);
        foreach ($binds as $col => [$value, $isBlob]) {
            $stmt->bindValue(':' . $col, $value, $isBlob ? PDO::PARAM_LOB : self::pdoType($value));
        }
        $stmt->execute();
        return (int)$this->pdo->lastInsertId();
    }

    /**
     * Updates the columns in $set (names from code) of the rows matching
     * "id = :id". Returns the number of changed rows.
     */
    public function updateById(string $table, int $id, array $set): int
    {
        if ($set === []) {
            return 0;
        }
        $parts = [];
        $params = ['__id' => $id];
        foreach ($set as $col => $value) {
            $parts[] = $col . ' = :' . $col;
            $params[$col] = $value;
        }
        return $this->run('UPDATE ' . $table . ' SET ' . implode(', ', $parts) . ' WHERE id = :__id', $params);
    }

    /** Runs $fn inside one transaction and returns its result. */
    public function transaction(callable $fn): mixed
    {
        $this->pdo->beginTransaction();
        try {
            $result = $fn();
            $this->pdo->commit();
            return $result;
        } catch (Throwable $e) {
            $this->pdo->rollBack();
            throw $e;
        }
    }

    private function query(string $sql, array $params): PDOStatement
    {
        $stmt = $this->pdo->prepare($sql);
        foreach ($params as $key => $value) {
            $name = is_int($key) ? $key + 1 : ':' . $key;
            $stmt->bindValue($name, $value, self::pdoType($value));
        }
        $stmt->execute();
        return $stmt;
    }

    private static function pdoType(mixed $value): int
    {
        return match (true) {
            is_int($value), is_bool($value) => PDO::PARAM_INT,
            $value === null => PDO::PARAM_NULL,
            default => PDO::PARAM_STR,
        };
    }
}
