#!/usr/bin/env bash
# scripts/web.sh's arguments: each bad one exits 2 with the usage line before anything is
# installed or built, good ones go on to the package check, and a server on a wildcard address
# prints this machine's own addresses to open. Runs a copy of web.sh beside stand-ins for
# deps.sh and for the web build, so it needs neither emscripten nor a network.
# Usage: web_args_test.sh PATH/TO/scripts/web.sh
set -uo pipefail
web=${1:?usage: web_args_test.sh PATH/TO/scripts/web.sh}
tmp=$(mktemp -d)
server=
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir "$tmp/scripts" "$tmp/web"
cp "$web" "$tmp/scripts/web.sh"
cp "$(dirname "$web")/jobs.sh" "$tmp/scripts/jobs.sh"
cp "$(dirname "$web")/../web/serve.py" "$tmp/web/serve.py"
# Reaching it means the arguments were accepted; it installs nothing.
cat >"$tmp/scripts/deps.sh" <<'STUB'
echo "deps.sh $* EMCC_CORES=${EMCC_CORES:-unset}"
exit "${STUB_DEPS_STATUS:-42}"
STUB
usage='usage: scripts/web.sh [--build-only] [--debug] [--host ADDRESS] [--port N]'
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
run() {
  out=$(timeout 60 bash "$tmp/scripts/web.sh" "$@" 2>&1)
  status=$?
}
bad() {
  run "$@"
  [ "$status" -eq 2 ] || fail "web.sh $* exited with $status, not 2: $out"
  grep -qxF "$usage" <<<"$out" || fail "web.sh $* printed no usage line: $out"
  if grep -q '^deps.sh' <<<"$out"; then fail "web.sh $* went on to the package check"; fi
}
good() {
  run "$@"
  [ "$status" -eq 42 ] && grep -q '^deps.sh emscripten chromium' <<<"$out" ||
    fail "web.sh $* did not go on to the package check (status $status): $out"
  if grep -qF "$usage" <<<"$out"; then fail "web.sh $* printed the usage line: $out"; fi
}

bad --port
bad --port ''
bad --port 99999
bad --port 65536
bad --port 0
bad --port -1
bad --port 80a
bad --port 1.5
bad --port 99999999999999999999999
bad --port --build-only
bad --build-only --port 99999
bad --host
bad --host ''
bad --host --port 8080
bad --bogus
bad --port=8080
good --port 8080 --build-only
good --build-only --port 1
good --port 65535 --build-only
good --debug --host 0.0.0.0 --port 8080 --build-only
good

# The jobs cap reaches emcc too, and a bad one stops before the package check.
export CMAKE_BUILD_PARALLEL_LEVEL=3
good --build-only
grep -q 'EMCC_CORES=3$' <<<"$out" || fail "EMCC_CORES is not the jobs cap: $out"
CMAKE_BUILD_PARALLEL_LEVEL=0 run --build-only
[ "$status" -eq 2 ] && ! grep -q '^deps.sh' <<<"$out" ||
  fail "CMAKE_BUILD_PARALLEL_LEVEL=0 was not refused first (status $status): $out"

# Serving: a stand-in web preset whose build writes one page.
cat >"$tmp/CMakePresets.json" <<'JSON'
{"version": 3,
 "configurePresets": [{"name": "web", "generator": "Ninja", "binaryDir": "${sourceDir}/build/web"}],
 "buildPresets": [{"name": "web", "configurePreset": "web"}]}
JSON
cat >"$tmp/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.21)
project(web_args_stand_in NONE)
file(WRITE ${CMAKE_BINARY_DIR}/site/index.html "stand-in page\n")
CMAKE
export STUB_DEPS_STATUS=0
# A machine with a LAN address, a Debian hostname address, link-local and global IPv6.
export MR_WEB_ADDRESSES="192.0.2.7 127.0.1.1 fe80::1 2001:db8::7 ::1"
free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# serve FETCH EXPECTED-ADDRESSES [web.sh option...]: the lines to open that web.sh prints and,
# when FETCH is 1, the page over loopback.
serve() {
  local fetch=$1 expected=$2 port urls want="" a
  shift 2
  port=$(free_port)
  # Unbuffered, so a banner of the server's own would be in the output once it serves.
  PYTHONUNBUFFERED=1 bash "$tmp/scripts/web.sh" "$@" --port "$port" >"$tmp/out" 2>"$tmp/err" &
  server=$!
  for _ in $(seq 300); do
    grep -q '^Serving' "$tmp/out" && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  for a in $expected; do want+="  http://$a:$port/"$'\n'; done
  urls=$(grep '^  http' "$tmp/out")
  [ "$urls"$'\n' = "$want" ] || fail "web.sh $* printed
$urls
instead of
$want$(cat "$tmp/out" "$tmp/err")"
  if [ "$fetch" -eq 1 ]; then
    /usr/bin/python3 - "$port" <<'PY' || fail "web.sh $* served no page on 127.0.0.1:$port: $(cat "$tmp/err")"
import sys, time, urllib.request
for _ in range(100):
    try:
        body = urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/index.html", timeout=2).read()
        sys.exit(0 if body == b"stand-in page\n" else 1)
    except OSError:
        time.sleep(0.1)
sys.exit(1)
PY
    if grep -qE 'http://(0\.0\.0\.0|\[::\])' "$tmp/out"; then fail "web.sh $* printed the wildcard address to open: $(cat "$tmp/out")"; fi
  fi
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  server=
}
serve 1 "127.0.0.1"
# The server on 0.0.0.0 takes IPv4 only, so no IPv6 line.
serve 1 "127.0.0.1 192.0.2.7" --host 0.0.0.0
# On :: it takes both; a machine without IPv6 cannot bind it, so only the lines are checked.
serve 0 "127.0.0.1 192.0.2.7 [2001:db8::7]" --host ::
serve 0 "localhost" --host localhost

[ "$failures" -eq 0 ] || exit 1
echo "web.sh arguments: all checks passed"
