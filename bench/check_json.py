#!/usr/bin/env python3
"""Runs benchmark programs with --benchmark_format=json and checks that standard output is
Google Benchmark's JSON alone, with a row per benchmark run (the programs' own lines go to
standard error). Usage: check_json.py PROGRAM:FILTER..."""
import json
import os
import shutil
import subprocess
import sys
import tempfile


def main(argv):
    failed = False
    # The programs play the game, which keeps its data in the user's data folder: a check leaves
    # the user's folders alone.
    home = tempfile.mkdtemp(prefix="mr-bench-json-")
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home, XDG_CONFIG_HOME=home, XDG_CACHE_HOME=home)
    for spec in argv[1:]:
        program, _, wanted = spec.partition(":")
        run = subprocess.run([program, "--benchmark_format=json", "--benchmark_min_time=0.001",
                              "--benchmark_filter=" + wanted], capture_output=True, text=True, timeout=600, env=env)
        try:
            rows = json.loads(run.stdout)["benchmarks"]
        except (ValueError, KeyError) as e:
            print(f"{program}: standard output is not benchmark JSON ({e}): {run.stdout[:200]!r}")
            failed = True
            continue
        if run.returncode != 0 or not rows:
            print(f"{program}: status {run.returncode}, {len(rows)} rows")
            failed = True
        else:
            print(f"{program}: {len(rows)} rows")
    shutil.rmtree(home, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
