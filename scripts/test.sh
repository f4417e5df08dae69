#!/usr/bin/env bash
# Sets up and runs the whole test suite. With --sanitize, the same suite under the address and
# undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=ci
[ "${1:-}" = "--sanitize" ] && preset=sanitize
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
