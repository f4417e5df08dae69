#!/usr/bin/env bash
# Builds the browser version (WebAssembly + WebGL 2, Debian's emscripten) and serves it on
# http://127.0.0.1:8000/ with web/serve.py (Python's static server, sending the brotli or gzip
# copies the build wrote beside each file). Usage:
#   scripts/web.sh [--build-only] [--debug] [--host ADDRESS] [--port N]
# --host 0.0.0.0 (or ::, or the machine's address) lets a phone on the same network open the
# game; the default stays loopback. --debug builds the web-debug preset (assertions, the
# analytics event log on the browser console). Bad arguments exit with status 2.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: scripts/web.sh [--build-only] [--debug] [--host ADDRESS] [--port N]"
bad_usage() {
  echo "scripts/web.sh: $1" >&2
  echo "$usage" >&2
  exit 2
}
host=127.0.0.1
port=8000
serve=1
preset=web
# Checked before anything is installed or built, so a typo costs nothing.
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --debug) preset=web-debug ;;
    --host)
      # An option in its place means the address was left out.
      [ $# -ge 2 ] && [ -n "$2" ] && [[ "$2" != -* ]] || bad_usage "--host needs an address"
      host=$2
      shift ;;
    --port)
      [ $# -ge 2 ] || bad_usage "--port needs a number"
      # The digit limit keeps the comparison clear of shell integer overflow.
      [[ "$2" =~ ^[1-9][0-9]{0,4}$ ]] && [ "$2" -le 65535 ] \
        || bad_usage "--port needs a whole number from 1 to 65535, not '$2'"
      port=$2
      shift ;;
    *) bad_usage "unknown option '$1'" ;;
  esac
  shift
done
source scripts/jobs.sh
# emcc's JS optimizer at link time runs one process per core unless capped here.
export EMCC_CORES="$jobs"
bash scripts/deps.sh emscripten chromium
# The toolchain wants Debian's own python3 and node modules.
export PATH="/usr/bin:$PATH" NODE_PATH=/usr/share/nodejs
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
site=build/$preset/site
[ "$serve" -eq 1 ] || exit 0

# url ADDRESS: the page's address on it (IPv6 in brackets).
url() {
  case "$1" in
    *:*) echo "http://[$1]:$port/" ;;
    *) echo "http://$1:$port/" ;;
  esac
}
# A wildcard is no address to open: list this machine's own. The server on 0.0.0.0 takes
# IPv4 only; on :: it takes both. Loopback is shown once as 127.0.0.1, link-local IPv6 is left
# out (a browser needs the interface named to reach it). MR_WEB_ADDRESSES stands in for
# hostname -I in the tests.
urls=()
case "$host" in
  0.0.0.0 | ::)
    urls+=("$(url 127.0.0.1)")
    for a in ${MR_WEB_ADDRESSES-$(hostname -I 2>/dev/null || true)}; do
      case "$a" in
        127.* | ::1 | [fF][eE][89abAB]?:*) continue ;;
        *:*) [ "$host" = 0.0.0.0 ] && continue ;;
      esac
      urls+=("$(url "$a")")
    done ;;
  *) urls+=("$(url "$host")") ;;
esac
echo "Serving $site on $host port $port (Ctrl-C stops the server). Open:"
printf '  %s\n' "${urls[@]}"
# Only the server's request log (stderr) is shown.
exec /usr/bin/python3 web/serve.py "$port" --bind "$host" --directory "$site" >/dev/null
