<?php
declare(strict_types=1);

// Errors go to the log (the server's stderr), never into a response body.
ini_set('display_errors', '0');
ini_set('display_startup_errors', '0');
ini_set('html_errors', '0');
ini_set('log_errors', '1');
ini_set('soap.wsdl_cache_enabled', '0');
error_reporting(E_ALL);

spl_autoload_register(static function (string $class): void {
    foreach ([__DIR__ . '/' . $class . '.php', __DIR__ . '/ops/' . $class . '.php'] as $file) {
        if (is_file($file)) {
            require_once $file;
            return;
        }
    }
});

/** Bcrypt cost for stored password hashes: low enough that a call costs milliseconds. */
const PASSWORD_COST = 8;

function hash_password(string $password): string
{
    return password_hash($password, PASSWORD_BCRYPT, ['cost' => PASSWORD_COST]);
}
