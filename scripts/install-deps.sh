#!/usr/bin/env bash
# Installs only what is missing: Debian packages checked with dpkg, npm packages from the lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config clang-format python3 curl
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libayatana-appindicator3-dev
  libbrotli-dev libsodium-dev nlohmann-json3-dev libgtest-dev googletest
  nodejs npm
  chromium xvfb xauth xdotool x11-utils dbus dbus-x11 webkit2gtk-driver minisign
  fonts-dejavu-core fonts-noto-color-emoji
  python3-gi python3-xlib
  desktop-file-utils appstream xdg-utils
  clang-14 libclang-rt-14-dev
  ccache
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done

# Node and npm may come from outside Debian; only ask apt for them when no node is on the PATH.
if command -v node >/dev/null 2>&1; then
  filtered=()
  for package in "${missing[@]}"; do
    case "$package" in nodejs | npm) ;; *) filtered+=("$package") ;; esac
  done
  missing=("${filtered[@]}")
fi

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lockfile changed since the last install.
stamp=node_modules/.velmora-lock-stamp
if [ ! -f "$stamp" ] || ! cmp -s package-lock.json "$stamp"; then
  npm ci --no-audit --no-fund
  cp package-lock.json "$stamp"
fi
