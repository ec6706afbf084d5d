#!/usr/bin/env bash
# Runs the local reference service in the foreground, serving the web build of the given build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
export VELMORA_WEB_ROOT=${VELMORA_WEB_ROOT:-$PWD/$build_dir/web}
VELMORA_SERVICE_PORT=${VELMORA_SERVICE_PORT:-$(sed -n 's/^VELMORA_LOCAL_SERVICE_PORT:STRING=//p' "$build_dir/CMakeCache.txt")}
export VELMORA_SERVICE_PORT
exec node_modules/.bin/tsx devservice/src/main.ts
