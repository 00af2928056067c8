#!/usr/bin/env bash
# Starts the demo service on a free port with a fresh temporary database,
# runs tests/smoke.php against it and stops the server again.
# Exit status is non-zero when any check fails; the last line printed is
# "N passed, N failed".
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
service=$(dirname "$here")
work=$(mktemp -d)
server_pid=
cleanup() {
    if [[ -n $server_pid ]] && kill -0 "$server_pid" 2>/dev/null; then
        kill "$server_pid"
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

port=$(php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); $n = stream_socket_get_name($s, false); echo substr($n, strrpos($n, ":") + 1);')
"$service/run-service" "$port" "$work/demo.db" >"$work/server.log" 2>&1 &
server_pid=$!

url="http://127.0.0.1:$port/demo/api/soap/mantisconnect.php?wsdl"
for _ in $(seq 1 100); do
    if php -r 'exit(@file_get_contents($argv[1]) === false ? 1 : 0);' "$url"; then
        break
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "service did not start:" >&2
        cat "$work/server.log" >&2
        echo "0 passed, 1 failed"
        exit 1
    fi
    sleep 0.1
done

status=0
php "$service/tests/smoke.php" "$port" "$work/server.log" || status=$?
if [[ $status -ne 0 && -n ${SMOKE_SHOW_LOG:-} ]]; then
    cat "$work/server.log" >&2
fi
exit $status
