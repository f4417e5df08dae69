#!/usr/bin/python3
"""The balance report refuses what it cannot do before it plays a level: absurd sizes (status 2),
a missing plotting library, an output folder it cannot write, a game it cannot run, and a game
run that fails (status 1), each with one line saying why and never a Python traceback."""
import os
import stat
import subprocess
import sys
import tempfile
from pathlib import Path

script, binary = Path(sys.argv[1]), sys.argv[2]
failures = []

with tempfile.TemporaryDirectory(prefix="mr-balance-args-") as tmp:
    tmp = Path(tmp)
    a_file = tmp / "a-file"
    a_file.write_text("not a folder")
    not_runnable = tmp / "not-runnable"
    not_runnable.write_text("#!/bin/sh\nexit 0\n")
    failing = tmp / "failing-game"
    failing.write_text("#!/bin/sh\necho 'monster-race: content could not be loaded' >&2\nexit 3\n")
    failing.chmod(failing.stat().st_mode | stat.S_IXUSR)
    # A matplotlib that cannot be imported, found first on the path.
    fake = tmp / "no-matplotlib" / "matplotlib"
    fake.mkdir(parents=True)
    (fake / "__init__.py").write_text("raise ImportError('no matplotlib here')\n")

    out = str(tmp / "out")
    cases = [
        ("levels beyond any machine", ["--levels", "99999999999999999999", "--out", out], {}, 2, "at most 100000"),
        ("too many seeds", ["--levels", "1", "--seeds", "5000", "--out", out], {}, 2, "--seeds at most 1000"),
        ("past the last level", ["--first-level", "2147483640", "--levels", "10", "--out", out], {}, 2,
         "must be at most 2147483647"),
        ("a level count that is no number", ["--levels", "many", "--out", out], {}, 2, "invalid int value"),
        ("no levels", ["--levels", "0", "--out", out], {}, 2, "must be positive"),
        ("an unknown bot", ["--bots", "smart,genius", "--out", out], {}, 2, "--bots takes"),
        ("output onto a file", ["--levels", "1", "--seeds", "1", "--out", str(a_file), "--binary", binary], {}, 1,
         "not a folder"),
        ("output where no folder can be made", ["--levels", "1", "--seeds", "1", "--out", "/proc/mr-balance-out",
                                                "--binary", binary], {}, 1, "cannot make the folder"),
        ("a game that is not there", ["--levels", "1", "--out", out, "--binary", str(tmp / "nothing")], {}, 1,
         "not a program that can be run"),
        ("a game that cannot be run", ["--levels", "1", "--out", out, "--binary", str(not_runnable)], {}, 1,
         "not a program that can be run"),
        ("a game run that fails", ["--levels", "2", "--seeds", "1", "--bots", "smart", "--out", out,
                                   "--binary", str(failing)], {}, 1, "a game run failed"),
        ("no matplotlib", ["--levels", "1", "--out", out, "--binary", binary],
         {"PYTHONPATH": str(fake.parent)}, 1, "apt-get install python3-matplotlib"),
    ]
    for name, args, env, status, message in cases:
        # matplotlib keeps a cache under HOME unless told otherwise: a test leaves HOME alone.
        quiet = {"MPLCONFIGDIR": str(tmp / "matplotlib"), "XDG_CONFIG_HOME": str(tmp / "config"),
                 "XDG_CACHE_HOME": str(tmp / "cache"), "XDG_DATA_HOME": str(tmp / "data")}
        run = subprocess.run([sys.executable, str(script)] + args, capture_output=True, text=True, timeout=120,
                             env=dict(os.environ, **quiet, **env))
        if run.returncode != status or message not in run.stderr or "Traceback" in run.stderr:
            failures.append(f"{name}: status {run.returncode} (want {status}), stderr:\n{run.stderr}")
        if (Path(out) / "levels.csv").exists():
            failures.append(f"{name}: levels were played")

if failures:
    sys.exit("balance report argument test failed:\n  " + "\n  ".join(failures))
print(f"balance report: {len(cases)} refusals, each with its line")
