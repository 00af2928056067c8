<?php
declare(strict_types=1);

/** What one request works with: the database, the caller, the public base URL. */
final class Context
{
    /** @var array<string, mixed>|null the authenticated user's row */
    public ?array $user = null;

    public function __construct(
        public readonly Database $db,
        public readonly string $baseUrl,
    ) {
    }

    public function userId(): int
    {
        return (int)($this->user['id'] ?? 0);
    }
}
