<?php
declare(strict_types=1);

/**
 * The object SoapServer calls. Every operation arrives through __call with
 * its parameters in WSDL part order; this checks the credentials (all but
 * mc_version), hands the remaining parameters to the group that implements
 * the operation, and turns unexpected errors into a plain Server fault so
 * that no internals reach the client.
 */
final class Endpoint
{
    private const GROUPS = [LookupOps::class, IssueOps::class, ProjectOps::class, FilterTagOps::class, SearchOps::class];

    /** @var array<string, mixed> the operations of the edition served */
    private readonly array $operations;

    public function __construct(private readonly Context $ctx, string $edition = ServiceInterface::NEWER)
    {
        $this->operations = ServiceInterface::operations($edition);
    }

    public function __call(string $name, array $args): mixed
    {
        try {
            if ($name === 'mc_version') {
                return (new LookupOps($this->ctx))->mc_version();
            }
            if (!array_key_exists($name, $this->operations)) {
                throw Fault::client(sprintf("Operation '%s' is not supported.", $name));
            }
            $this->authenticate($args[0] ?? null, $args[1] ?? null);
            $params = array_slice($args, 2);
            if (isset(Enums::OPERATIONS[$name])) {
                return (new LookupOps($this->ctx))->enumeration($name);
            }
            foreach (self::GROUPS as $group) {
                if (method_exists($group, $name)) {
                    return (new $group($this->ctx))->$name(...$params);
                }
            }
            throw Fault::client(sprintf("Operation '%s' is not supported.", $name));
        } catch (SoapFault $fault) {
            throw $fault;
        } catch (Throwable $e) {
            error_log(sprintf('%s failed: %s: %s at %s:%d', $name, get_class($e), $e->getMessage(),
                $e->getFile(), $e->getLine()));
            throw new SoapFault('Server', 'Internal error');
        }
    }

    private function authenticate(mixed $username, mixed $password): void
    {
        $user = $this->ctx->db->one(
            'SELECT id, username, password_hash, access_level FROM users WHERE username = ? AND enabled = 1',
            [Input::text($username)]
        );
        if ($user === null || !password_verify(Input::text($password), (string)$user['password_hash'])) {
            throw Fault::accessDenied();
        }
        unset($user['password_hash']);
        $this->ctx->user = $user;
    }
}
