#!/usr/bin/env python3
"""Counts the object files that depend on given headers, from a build folder's
compile_commands.json (each translation unit's include list by `-MM`), without building.
usage: count_rebuilds.py BUILD_DIR HEADER...  (headers relative to the source root)"""
import json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

build, headers = sys.argv[1], sys.argv[2:]
cmds = json.load(open(os.path.join(build, "compile_commands.json")))

def deps(entry):
    args = shlex.split(entry["command"])
    out = []
    skip = False
    for a in args:  # drop the output and dependency-file options; ask for the include list only
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT"):
            skip = True
            continue
        if a in ("-c", "-MD"):
            continue
        out.append(a)
    r = subprocess.run(out + ["-MM"], cwd=entry["directory"], capture_output=True, text=True)
    return {os.path.realpath(os.path.join(entry["directory"], p)) for p in r.stdout.replace("\\\n", " ").split()[1:]}

with ThreadPoolExecutor(4) as pool:
    all_deps = list(pool.map(deps, cmds))
root = os.path.realpath(os.path.join(build, "..", ".."))
print(f"object files: {len(cmds)}")
for h in headers:
    full = os.path.realpath(os.path.join(root, h))
    print(f"{h}: {sum(full in d for d in all_deps)}")
any_h = {os.path.realpath(os.path.join(root, h)) for h in headers}
print(f"any of them: {sum(bool(any_h & d) for d in all_deps)}")
