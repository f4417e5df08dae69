#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL 2, Debian's emscripten) and serves it on
# http://127.0.0.1:8000/ with Python's static server. Usage:
#   scripts/web.sh [--build-only] [--debug] [--host ADDRESS] [--port N]
# --host 0.0.0.0 (or the machine's address) lets a phone on the same network open the game;
# the default stays loopback. --debug builds the web-debug preset (assertions, the analytics
# event log on the browser console).
set -euo pipefail
cd "$(dirname "$0")/.."
host=127.0.0.1
port=8000
serve=1
preset=web
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --debug) preset=web-debug ;;
    --host) host="${2:?--host needs an address}"; shift ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--debug] [--host ADDRESS] [--port N]" >&2; exit 2 ;;
  esac
  shift
done
bash scripts/deps.sh emscripten chromium
# The toolchain wants Debian's own python3 and node modules.
export PATH="/usr/bin:$PATH" NODE_PATH=/usr/share/nodejs
cmake --preset "$preset" >/dev/null
source scripts/jobs.sh
cmake --build --preset "$preset" -j "$jobs"
site=build/$preset/site
[ "$serve" -eq 1 ] || exit 0
echo "Open http://$host:$port/ (Ctrl-C stops the server)"
exec /usr/bin/python3 -m http.server "$port" --bind "$host" --directory "$site"
