#!/usr/bin/env bash
# Starts the demo service on a free port with a fresh temporary database,
# and a second one with --older, runs tests/smoke.php against them and
# stops both servers again.
# Exit status is non-zero when any check fails; the last line printed is
# "N passed, N failed".
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
service=$(dirname "$here")
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid"
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

free_port() {
    php -r '$s = stream_socket_server("tcp://127.0.0.1:0"); $n = stream_socket_get_name($s, false); echo substr($n, strrpos($n, ":") + 1);'
}

# start NAME [--older]: starts a server, sets $port to its port once its description answers.
start() {
    local name=$1
    shift
    port=$(free_port)
    "$service/run-service" "$@" "$port" "$work/$name.db" >"$work/$name.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    local url="http://127.0.0.1:$port/demo/api/soap/mantisconnect.php?wsdl"
    for _ in $(seq 1 300); do
        if php -r 'exit(@file_get_contents($argv[1]) === false ? 1 : 0);' "$url"; then
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "service ($name) did not start:" >&2
            cat "$work/$name.log" >&2
            echo "0 passed, 1 failed"
            exit 1
        fi
        sleep 0.1
    done
    echo "service ($name) did not answer in time" >&2
    echo "0 passed, 1 failed"
    exit 1
}

start newer
newer_port=$port
start older --older
older_port=$port

status=0
php "$service/tests/smoke.php" "$newer_port" "$work/newer.log" "$older_port" || status=$?
if [[ $status -ne 0 && -n ${SMOKE_SHOW_LOG:-} ]]; then
    cat "$work/newer.log" >&2
fi
exit $status
