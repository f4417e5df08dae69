#!/usr/bin/env bash
# Sets up and runs the whole test suite. With --headless, the same suite built without the window
# build; with --sanitize, under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") preset=ci ;;
  --headless) preset=headless ;;
  --sanitize) preset=sanitize ;;
  *) echo "usage: scripts/test.sh [--headless|--sanitize]" >&2; exit 2 ;;
esac
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
