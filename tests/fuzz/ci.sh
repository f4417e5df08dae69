#!/usr/bin/env bash
# CI stage: every fuzz target for a fixed short time (FUZZ_SECONDS, default 20 s each) when
# clang is there; a crash fails the stage. Without clang it says so and passes.
set -euo pipefail
if ! command -v clang++-14 >/dev/null && ! command -v clang++ >/dev/null; then
  echo "== fuzz: no clang++ (scripts/deps.sh installs it); skipped"
  exit 0
fi
FUZZ_SECONDS="${FUZZ_SECONDS:-20}" exec bash "$(dirname "$0")/run.sh"
