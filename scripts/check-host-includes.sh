#!/usr/bin/env bash
# The host's floors: `base/` includes no other host folder; `commands/`, `capture/` and `update/` stand
# on `base/` and include nothing from `app/`, the GTK wing above them. Each broken rule is printed with
# the including file and the included one.
set -euo pipefail
cd "$(dirname "$0")/../host"

failed=0
refuse() { # rule, folders that must not include, what they must not include
  local rule=$1 folders=$2 forbidden=$3 file included
  while IFS=: read -r file included; do
    echo "$rule: host/$file includes $included"
    failed=1
  done < <(grep -rEo "^#include \"host/($forbidden)/[^\"]+\"" $folders | sed -E 's/#include "([^"]+)"/\1/')
}

refuse base-includes-no-wing base 'app|capture|commands|update'
refuse wing-includes-nothing-from-app 'capture commands update' 'app'
exit "$failed"
