#!/bin/sh
# A virtual X display of the tests' own, for the test that needs a real clipboard: `start DIR`
# starts Xvfb on a free display and writes its number to DIR/display, `stop DIR` ends it.
set -eu
dir=$2
case "$1" in
  start)
    command -v Xvfb >/dev/null || { echo "xvfb.sh: Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }
    mkdir -p "$dir"
    rm -f "$dir/display" "$dir/pid"
    # Its own session, its output to a file: ctest must not wait on the server's pipes.
    setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    for _ in $(seq 100); do
      [ -s "$dir/display" ] && exit 0
      sleep 0.1
    done
    echo "xvfb.sh: Xvfb named no display within 10 s; its log:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
    ;;
  stop)
    [ -s "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
    rm -f "$dir/display" "$dir/pid"
    ;;
  *)
    echo "usage: xvfb.sh start|stop DIR" >&2
    exit 2
    ;;
esac
