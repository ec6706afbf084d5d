#!/usr/bin/env bash
# The service's SQL lives in each domain's store.ts (and in db/, which opens and keeps the database):
# routes describe and domain modules decide, and neither talks to SQLite. Each statement found
# elsewhere is printed with its file and line.
set -euo pipefail
cd "$(dirname "$0")/../devservice"

found=$(grep -rnE '\.(prepare|pragma)\(|\bdb\.exec\(' --include='*.ts' src |
  grep -vE '^src/([^/]+/store\.ts|db/[^:]+):' || true)
if [[ -n $found ]]; then
  sed -E 's/^([^:]+:[0-9]+):.*/sql-only-in-store: devservice\/\1 runs SQL outside its domain'"'"'s store.ts/' <<<"$found"
  exit 1
fi
