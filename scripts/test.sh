#!/usr/bin/env bash
# Every check and suite, in order from the cheapest. Stops at the first failing step.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
web_dist="$PWD/$build_dir/web"
# The end-to-end suites start the local service on the port this build's web application calls.
VELMORA_SERVICE_PORT=$(sed -n 's/^VELMORA_LOCAL_SERVICE_PORT:STRING=//p' "$build_dir/CMakeCache.txt")
export VELMORA_SERVICE_PORT

step() { printf '\n==> %s\n' "$*"; }

step "Formatting (clang-format, prettier)"
git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
node_modules/.bin/prettier --check --log-level warn .

step "Type checks"
for workspace in contract web devservice e2e; do
  node_modules/.bin/tsc --noEmit -p "$workspace"
done

step "Structure: what may import what"
# Each broken rule is printed with its name and the files it joins.
npm run --silent check:structure:web
(cd devservice && ../node_modules/.bin/depcruise src --config .dependency-cruiser.cjs --output-type err)
scripts/check-service-sql.sh
scripts/check-host-includes.sh

step "C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# The program itself is built here too, for the desktop tests of its start and shutdown below.
sanitize_dir="$build_dir/sanitize"
cmake -S . -B "$sanitize_dir" -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_APP=ON \
  -DVELMORA_BUILD_WEB=OFF -DVELMORA_WEB_DIST="$web_dist" -DVELMORA_LOCAL_SERVICE_PORT="$VELMORA_SERVICE_PORT" > /dev/null
cmake --build "$sanitize_dir" -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$sanitize_dir" --output-on-failure -j"$(nproc)"

step "Web unit tests"
npm run --silent test --workspace web

step "Service tests"
npm run --silent test --workspace devservice

step "Packaging: the .deb, its desktop entry, icons and metainfo, and signed updates"
VELMORA_BUILD_DIR="$PWD/$build_dir" npm run --silent test:packaging --workspace e2e

step "End-to-end tests in headless Chromium"
VELMORA_WEB_ROOT="$web_dist" npm run --silent test:browser --workspace e2e

step "Desktop tests under Xvfb with a private session bus"
VELMORA_WEB_ROOT="$web_dist" VELMORA_HOST_BINARY="$PWD/$build_dir/host/velmora" \
  xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- npm run --silent test:desktop --workspace e2e

step "Desktop tests of start-up and shutdown on the program built with the sanitizers"
# Leaks are not looked for: GTK and WebKit keep much of what they allocate until the process ends.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  VELMORA_WEB_ROOT="$web_dist" VELMORA_HOST_BINARY="$PWD/$sanitize_dir/host/velmora" \
  xvfb-run -a -s "-screen 0 1600x1000x24" dbus-run-session -- npm run --silent test:desktop --workspace e2e -- host-lifetime

printf '\nAll suites passed.\n'
