#!/usr/bin/env bash
# Starts the local service in the background and the desktop client in the foreground; when the
# client ends, the service is stopped too.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
shift || true

scripts/service.sh "$build_dir" &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null || true' EXIT

port=$(sed -n 's/^VELMORA_LOCAL_SERVICE_PORT:STRING=//p' "$build_dir/CMakeCache.txt")
for _ in $(seq 1 100); do
  if curl -fsS "http://127.0.0.1:$port/api/v1/client/bootstrap" > /dev/null 2>&1; then break; fi
  if ! kill -0 "$service_pid" 2>/dev/null; then
    echo "The local service did not start (is port $port already in use?)" >&2
    exit 1
  fi
  sleep 0.1
done

"$build_dir/host/velmora" "$@"
