#!/usr/bin/python3
"""The balance report on a small range against the built game: one CSV row per level, bot and
seed with the documented columns, PNGs that are real pictures, the HTML page and the summary."""
import csv
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

script, binary = Path(sys.argv[1]), sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


with tempfile.TemporaryDirectory(prefix="mr-balance-test-") as tmp:
    out = Path(tmp) / "report"
    # matplotlib keeps a font cache under HOME unless told otherwise, and the sound client its
    # settings under the config home: a test leaves HOME alone.
    env = dict(os.environ, MPLCONFIGDIR=str(Path(tmp) / "matplotlib"), XDG_CONFIG_HOME=str(Path(tmp) / "config"),
               XDG_CACHE_HOME=str(Path(tmp) / "cache"), XDG_DATA_HOME=str(Path(tmp) / "data"))
    run = subprocess.run([sys.executable, str(script), "--levels", "5", "--seeds", "2", "--bots", "smart,random",
                          "--out", str(out), "--binary", binary, "--jobs", "4"], capture_output=True, text=True,
                         timeout=300, env=env)
    if run.returncode != 0:
        sys.exit(f"balance_report failed with status {run.returncode}:\n{run.stdout}{run.stderr}")
    with open(out / "levels.csv") as f:
        reader = csv.DictReader(f)
        rows = list(reader)
        check(reader.fieldnames == ["level", "bot", "seed", "won", "game_time", "taps", "blocks", "offered",
                                    "good_switches", "bad_switches", "track"], f"columns {reader.fieldnames}")
    keys = sorted((int(r["level"]), r["bot"], int(r["seed"])) for r in rows)
    want = sorted((lvl, bot, seed) for lvl in range(1, 6) for bot in ("smart", "random") for seed in (1, 2))
    check(keys == want, f"rows {keys}")
    for r in rows:
        check(r["won"] in ("0", "1"), f"won {r}")
        check(float(r["game_time"]) > 0 and int(r["blocks"]) > 0 and int(r["taps"]) >= 1, f"values {r}")
        check(len(r["offered"].split()) >= 2, f"offered {r}")
        check(int(r["good_switches"]) >= 0 and int(r["bad_switches"]) >= 0 and re.fullmatch(r"[0-9a-f]{8}", r["track"]),
              f"switches and track {r}")
    # Each level of a seed has a seed of its own, so neighbouring levels lay other tracks.
    tracks = {(r["bot"], r["seed"], int(r["level"])): r["track"] for r in rows}
    same = [k for k in tracks if (k[0], k[1], k[2] + 1) in tracks and tracks[k] == tracks[(k[0], k[1], k[2] + 1)]]
    check(len(same) <= 2, f"neighbouring levels with one track: {same}")
    # A row is what one run of that level from fresh stored progress prints: level 4 shares its
    # game process with level 3 in the report.
    data = Path(tmp) / "one"
    data.mkdir()
    (data / "prefs.json").write_text('{"LevelIndex": 3}')
    # The report's run of level 4 with seed 2 has the seed the game makes of the two.
    z = (2 + 0x9E3779B97F4A7C15 * 4) % 2 ** 64
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) % 2 ** 64
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) % 2 ** 64
    level_seed = z ^ (z >> 31)
    one = subprocess.run([binary, "--headless", "--autoplay", "random", "--levels", "1", "--seed", str(level_seed),
                          "--data-dir", str(data)],
                         capture_output=True, text=True, timeout=120, env=env).stdout
    line = re.search(r"^Level 4: (won|lost) in ([0-9.]+) s, (\d+) blocks, offered (.*)$", one, re.M)
    taps = re.search(r"^Summary: .*, (\d+) taps, ", one, re.M)
    row = next((r for r in rows if (r["level"], r["bot"], r["seed"]) == ("4", "random", "2")), None)
    check(line and taps and row and (row["won"], float(row["game_time"]), row["blocks"], row["offered"], row["taps"]) ==
          (str(int(line[1] == "won")), float(line[2]), line[3], line[4].strip(), taps[1]), f"row {row} for the run\n{one}")
    smart = sum(int(r["won"]) for r in rows if r["bot"] == "smart")
    rand = sum(int(r["won"]) for r in rows if r["bot"] == "random")
    check(smart > rand, f"smart won {smart}, random {rand}")
    html = (out / "index.html").read_text()
    for name in ("win_rate.png", "game_time.png", "taps.png"):
        data = (out / name).read_bytes()
        check(data.startswith(b"\x89PNG\r\n\x1a\n") and len(data) > 5000, f"{name}: {len(data)} bytes")
        check(name in html, f"{name} not on the page")
    summary = (out / "summary.txt").read_text()
    check("20 levels played" in summary and "smart:" in summary and "random:" in summary, f"summary {summary!r}")
    check(run.stdout == summary, "the summary is printed too")

if failures:
    sys.exit("balance report test failed:\n  " + "\n  ".join(failures))
print("balance report: 20 rows, 3 plots, page and summary")
