#!/usr/bin/python3
"""How hard each level is for each bot: plays every level of a range once per seed and bot with
the headless game (each run in a fresh data folder that starts at that level, with a seed of its
own made from the seed and the level; one game process plays a few consecutive levels with
--each-level, and so pays its start-up once), one worker per core, and writes levels.csv, PNG
plots, index.html and summary.txt into the output folder. The summary ends with the win-rate
goals of the shipped content, each marked ok or MISSED.

  tools/balance_report.py --levels 60 --seeds 10 --bots smart,human,random --out report/

The game is found in the usual build folders, or given by --binary or $MONSTER_RACE.
"""
import argparse
import concurrent.futures
import csv
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
RESULT = re.compile(r"^Level (\d+): (won|lost) in ([0-9.]+) s, (\d+) blocks, offered ?(.*)$")
PLAY = re.compile(r"^Play of level (\d+): (\d+) right switches, (\d+) wrong; track ([0-9a-f]{8})$")
# The run is one level, so the summary's taps are that level's (the Play tap included).
TAPS = re.compile(r"^Summary: .*, (\d+) taps, ")
BOTS = ("smart", "human", "random")
COLUMNS = ["level", "bot", "seed", "won", "game_time", "taps", "blocks", "offered", "good_switches", "bad_switches",
           "track"]
# The win-rate goals of the shipped content, by bot and level range (inclusive), as shares.
GOALS = [("human", 1, 5, 0.90, 1.00), ("human", 41, 60, 0.55, 0.80), ("smart", 1, 10 ** 9, 0.95, 1.00),
         ("random", 11, 60, 0.00, 0.20)]


def find_binary(given):
    for candidate in (given, os.environ.get("MONSTER_RACE")):
        if candidate:
            return Path(candidate)
    for preset in ("ci", "headless", "default", "sanitize"):
        p = ROOT / "build" / preset / "app" / "monster-race"
        if p.is_file() and os.access(p, os.X_OK):
            return p
    return None


def play(binary, bot, seed, first, last, work):
    """Levels first..last, each as a run of its own from a fresh data folder whose stored progress
    starts at it (the game's --each-level: one process, so start-up is paid once per job)."""
    data = Path(tempfile.mkdtemp(prefix=f"{bot}-{seed}-{first}-", dir=work))
    try:
        # The game makes each level's data folder in the temporary folder: this job's own.
        env = dict(os.environ, TMPDIR=str(data))
        run = subprocess.run([str(binary), "--headless", "--autoplay", bot, "--seed", str(seed), "--each-level", f"{first}-{last}",
                              "--data-dir", str(data)], capture_output=True, text=True, timeout=1200, env=env)
        rows, result, played = [], None, None
        for line in run.stdout.splitlines():
            if m := RESULT.match(line):
                result, played = m, None
            elif (p := PLAY.match(line)) and result and p[1] == result[1]:
                played = p
            elif (taps := TAPS.match(line)) and result and played:
                rows.append({"level": int(result[1]), "bot": bot, "seed": seed, "won": int(result[2] == "won"),
                             "game_time": float(result[3]), "taps": int(taps[1]), "blocks": int(result[4]),
                             "offered": result[5].strip(), "good_switches": int(played[2]),
                             "bad_switches": int(played[3]), "track": played[4]})
                result = played = None
        if run.returncode != 0 or [r["level"] for r in rows] != list(range(first, last + 1)):
            raise RuntimeError(f"levels {first}-{last} {bot} seed {seed}: status {run.returncode}\n{run.stdout}{run.stderr}")
        return rows
    finally:
        shutil.rmtree(data, ignore_errors=True)


# Relative cost of a level for each bot (the random bot loses and runs longest) and of a level
# by its number (tracks grow over the first levels): longest jobs start first, so no long job
# is left running alone at the end.
BOT_COST = {"smart": 1, "human": 2, "random": 3}


def job_cost(job):
    bot, _, first, last = job
    return BOT_COST[bot] * sum(min(level, 50) + 20 for level in range(first, last + 1))


def make_jobs(first_level, levels, bots, seeds, workers):
    """(bot, seed, first, last) runs of consecutive levels: long enough that start-up is a small
    part, short enough that every worker gets several."""
    per_job = max(1, min(25, -(-levels * len(bots) * seeds // (workers * 4))))
    jobs = [(bot, seed, lo, min(lo + per_job, first_level + levels) - 1) for bot in bots for seed in range(1, seeds + 1)
            for lo in range(first_level, first_level + levels, per_job)]
    return sorted(jobs, key=job_cost, reverse=True)


def unlock_levels(rows):
    """The first level at which each monster type is offered."""
    first = {}
    for r in sorted(rows, key=lambda r: r["level"]):
        for t in r["offered"].split():
            first.setdefault(t, r["level"])
    return first


def by_level(rows, bot, key):
    out = {}
    for r in rows:
        if r["bot"] == bot:
            out.setdefault(r["level"], []).append(r[key])
    return dict(sorted(out.items()))


def plots(rows, bots, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    unlocks = unlock_levels(rows)
    made = []

    def finish(ax, name, title, ylabel):
        for t, level in unlocks.items():
            if level > min(r["level"] for r in rows):
                ax.axvline(level, color="grey", linestyle=":", linewidth=0.8)
                ax.annotate(t, (level, 1), xycoords=("data", "axes fraction"), rotation=90, fontsize=7,
                            va="top", ha="right", color="dimgrey")
        ax.set_title(title)
        ax.set_xlabel("level")
        ax.set_ylabel(ylabel)
        ax.grid(alpha=0.3)
        ax.legend(loc="lower left", fontsize=8)
        ax.figure.tight_layout()
        ax.figure.savefig(out / name, dpi=100)
        plt.close(ax.figure)
        made.append((name, title))

    fig, ax = plt.subplots(figsize=(9, 4))
    for bot in bots:
        won = by_level(rows, bot, "won")
        ax.plot(list(won), [100 * statistics.mean(v) for v in won.values()], marker=".", label=bot)
    ax.set_ylim(-5, 105)
    finish(ax, "win_rate.png", "Win rate per level (monster types marked where they unlock)", "won (%)")

    fig, ax = plt.subplots(figsize=(9, 4))
    for bot in bots:
        t = by_level(rows, bot, "game_time")
        levels = list(t)
        med = [statistics.median(v) for v in t.values()]
        lo = [min(v) for v in t.values()]
        hi = [max(v) for v in t.values()]
        line, = ax.plot(levels, med, label=f"{bot} (median)")
        ax.fill_between(levels, lo, hi, alpha=0.2, color=line.get_color())
    finish(ax, "game_time.png", "Game time per level: median, shaded from the fastest to the slowest run", "seconds")

    fig, ax = plt.subplots(figsize=(9, 4))
    for bot in bots:
        taps = by_level(rows, bot, "taps")
        ax.plot(list(taps), [statistics.mean(v) for v in taps.values()], marker=".", label=bot)
    finish(ax, "taps.png", "Taps per level (mean)", "taps")
    return made, unlocks


def goal_lines(rows):
    """The share of wins of each goal's bot over its level range, against the goal; ranges the
    report did not play are left out."""
    lines = []
    for bot, lo, hi, least, most in GOALS:
        won = [r["won"] for r in rows if r["bot"] == bot and lo <= r["level"] <= hi]
        if not won:
            continue
        share = sum(won) / len(won)
        upto = max(r["level"] for r in rows if r["bot"] == bot and lo <= r["level"] <= hi)
        span = f"levels {lo}-{upto}" if hi < 10 ** 9 else "all levels"
        aim = f"at least {100 * least:.0f}%" if most >= 1 else (
            f"at most {100 * most:.0f}%" if least <= 0 else f"{100 * least:.0f}-{100 * most:.0f}%")
        mark = "ok" if least <= share <= most else "MISSED"
        lines.append(f"goal: {bot} wins {100 * share:.0f}% of {span} (goal {aim}): {mark}")
    return lines


def summary(rows, bots, unlocks, seconds):
    lines = [f"{len(rows)} levels played ({len(bots)} bots) in {seconds:.1f} s of wall time"]
    for bot in bots:
        won = by_level(rows, bot, "won")
        total = sum(sum(v) for v in won.values()) / max(1, sum(len(v) for v in won.values()))
        hard = next((lvl for lvl, v in won.items() if statistics.mean(v) < 0.5), None)
        where = f"first level won in under half of the runs: {hard}" if hard else "wins at least half of the runs of every level"
        lines.append(f"{bot}: wins {100 * total:.0f}% of the levels; {where}")
    lines += goal_lines(rows)
    same = sum(1 for a in rows for b in rows if a["bot"] == b["bot"] and a["seed"] == b["seed"]
               and b["level"] == a["level"] + 1 and a["track"] == b["track"])
    pairs = sum(1 for a in rows for b in rows if a["bot"] == b["bot"] and a["seed"] == b["seed"]
                and b["level"] == a["level"] + 1)
    lines.append(f"neighbouring levels with the same track: {same} of {pairs}")
    lines.append("monster types unlock at: " + ", ".join(f"{t} {lvl}" for t, lvl in sorted(unlocks.items(), key=lambda x: x[1])))
    return "\n".join(lines) + "\n"


# Beyond these a report would run for days or hold more rows than memory: refused before it starts.
MAX_LEVELS = 100_000
MAX_SEEDS = 1_000
MAX_JOBS = 1_024
LAST_LEVEL = 2_147_483_647  # the game's own limit for a level number


def fail(message):
    sys.stderr.write(f"balance_report: {message}\n")
    sys.exit(1)


def output_folder(out):
    """The output folder, made if need be; a clear line and status 1 when it cannot be."""
    if out.exists() and not out.is_dir():
        fail(f"--out {out}: not a folder")
    try:
        out.mkdir(parents=True, exist_ok=True)
    except OSError as e:
        fail(f"--out {out}: cannot make the folder: {e.strerror or e}")
    if not os.access(out, os.W_OK | os.X_OK):
        fail(f"--out {out}: the folder cannot be written")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--levels", type=int, default=100, help=f"levels FIRST..FIRST+N-1 (default 100, at most {MAX_LEVELS})")
    ap.add_argument("--first-level", type=int, default=1, help="the first level (default 1)")
    ap.add_argument("--seeds", type=int, default=20, help=f"seeds 1..K (default 20, at most {MAX_SEEDS})")
    ap.add_argument("--bots", default="smart,human,random", help="a comma-separated list of " + ", ".join(BOTS))
    ap.add_argument("--out", required=True, type=Path, help="the folder for levels.csv, the plots, index.html and summary.txt")
    ap.add_argument("--binary", help="the monster-race program (else $MONSTER_RACE, else the build folders)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="game processes at once (default: one per core)")
    a = ap.parse_args(argv)
    bots = [b for b in a.bots.split(",") if b]
    if not bots or any(b not in BOTS for b in bots):
        ap.error(f"--bots takes a comma-separated list of {', '.join(BOTS)}")
    if a.levels < 1 or a.seeds < 1 or a.first_level < 1 or a.jobs < 1:
        ap.error("--levels, --first-level, --seeds and --jobs must be positive")
    if a.levels > MAX_LEVELS or a.seeds > MAX_SEEDS or a.jobs > MAX_JOBS:
        ap.error(f"--levels takes at most {MAX_LEVELS}, --seeds at most {MAX_SEEDS}, --jobs at most {MAX_JOBS}")
    if a.first_level + a.levels - 1 > LAST_LEVEL:
        ap.error(f"the last level, --first-level + --levels - 1, must be at most {LAST_LEVEL}")
    try:
        import matplotlib  # noqa: F401  checked before hours of play end in a missing plot
    except ImportError:
        fail("the plots need matplotlib, which this python3 lacks: apt-get install python3-matplotlib "
             "(and run the report with /usr/bin/python3)")
    binary = find_binary(a.binary)
    if not binary:
        fail("monster-race not found; build it or give --binary or MONSTER_RACE")
    if not binary.is_file() or not os.access(binary, os.X_OK):
        fail(f"{binary}: not a program that can be run")
    output_folder(a.out)

    start = time.monotonic()
    jobs = make_jobs(a.first_level, a.levels, bots, a.seeds, a.jobs)
    try:
        with tempfile.TemporaryDirectory(prefix="mr-balance-") as work, \
                concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            rows = [r for part in pool.map(lambda j: play(binary, *j, work), jobs) for r in part]
    except (RuntimeError, OSError, subprocess.SubprocessError) as e:
        fail(f"a game run failed: {e}")
    seconds = time.monotonic() - start
    rows.sort(key=lambda r: (r["level"], BOTS.index(r["bot"]), r["seed"]))

    with open(a.out / "levels.csv", "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=COLUMNS)
        w.writeheader()
        w.writerows(rows)
    made, unlocks = plots(rows, bots, a.out)
    text = summary(rows, bots, unlocks, seconds)
    (a.out / "summary.txt").write_text(text)
    figures = "\n".join(f'<figure><img src="{n}" alt="{t}"><figcaption>{t}</figcaption></figure>' for n, t in made)
    (a.out / "index.html").write_text(
        "<!doctype html><meta charset=utf-8><title>Monster Race balance</title>"
        "<style>body{font-family:sans-serif;max-width:960px;margin:auto}img{max-width:100%}</style>"
        f"<h1>Monster Race balance</h1><pre>{text}</pre>{figures}<p><a href=levels.csv>levels.csv</a></p>\n")
    sys.stdout.write(text)


if __name__ == "__main__":
    main()
