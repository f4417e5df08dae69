#!/usr/bin/env bash
# Sets up and runs the game: in a window when a display exists, else the headless autoplay demo.
# Extra arguments go to monster-race (see monster-race --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/jobs.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target monster-race
exec ./build/default/app/monster-race "$@"
