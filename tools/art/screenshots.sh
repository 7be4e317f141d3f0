#!/usr/bin/env bash
# Draws every library symbol and a few assembled screens headless into docs/screenshots/.
# Usage: tools/art/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target test_content
rm -f "$root"/docs/screenshots/*.png
PAIRFALL_SCREENSHOT_DIR="$root/docs/screenshots" "$build/tests/test_content" \
  --gtest_filter='SymbolScreenshots.*' --gtest_brief=1
