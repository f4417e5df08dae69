#!/usr/bin/env python3
"""Copies the service worker into the site with the build's version in it: a digest of the
files it keeps offline. A new build changes the worker's bytes, which is how a browser learns
that there is a new version of the site. Usage: stamp_sw.py SOURCE DEST FILE..."""
import hashlib
import os
import sys

PLACEHOLDER = "@MR_WEB_VERSION@"


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: stamp_sw.py SOURCE DEST FILE...")
    source, dest, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    if PLACEHOLDER not in text:
        sys.exit(f"stamp_sw.py: {source} has no {PLACEHOLDER} to replace")
    digest = hashlib.sha256()
    for path in files:
        with open(path, "rb") as f:
            digest.update(os.path.basename(path).encode() + b"\0" + hashlib.sha256(f.read()).digest())
    tmp = dest + ".tmp"
    with open(tmp, "w", encoding="utf-8") as out:
        out.write(text.replace(PLACEHOLDER, digest.hexdigest()[:16]))
    os.replace(tmp, dest)


if __name__ == "__main__":
    main()
