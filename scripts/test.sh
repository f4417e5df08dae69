#!/usr/bin/env bash
# Sets up and runs the whole test suite. With --headless, the same suite built without the window
# build; with --sanitize, under the address and undefined-behaviour sanitizers; with --web, the
# browser build (scripts/web.sh) and its tests in headless Chromium (web/test.js, npm for their
# modules).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
  # npm runs the tests' own install below; asked for with web.sh's packages, so a user who is not
  # root gets one apt-get line for all of them.
  bash scripts/deps.sh emscripten chromium npm
  bash scripts/web.sh --build-only
  (cd web && npm ci --prefer-offline --no-audit --no-fund --ignore-scripts >/dev/null && node test.js)
  exit
fi
case "${1:-}" in
  "") preset=ci ;;
  --headless) preset=headless ;;
  --sanitize) preset=sanitize ;;
  *) echo "usage: scripts/test.sh [--headless|--sanitize|--web]" >&2; exit 2 ;;
esac
bash scripts/deps.sh
source scripts/jobs.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
