#!/usr/bin/env bash
# Plays the real game headless through its script driver and writes a screenshot of each
# screen and window into docs/screenshots/screens/ (Chinese), or for another language into
# docs/screenshots/screens/LANGUAGE/.
# Usage: tools/screens.sh [BUILD_DIR] [LANGUAGE]   (default: build/default and CN; builds
# pairfall if missing)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && mkdir -p "${1:-build/default}" && cd "${1:-build/default}" && pwd)"
game="$build/app/pairfall"
if [[ ! -x "$game" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target pairfall
fi
language="${2:-CN}"
out="$root/docs/screenshots/screens"
[[ "$language" == CN ]] || out="$out/$language"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.png
/usr/bin/python3 "$root/tools/screens/screens.py" "$game" "$out" "$work" "$language"
