#!/usr/bin/env python3
"""Writes FILE.br (brotli) and FILE.gz (gzip) beside each FILE named, so a server can send the
smaller copy to a browser that takes it. A copy that would not be smaller is left out (and an
old one removed): the server then sends the file itself. Each copy is written to a temporary
name and moved into place, so a server never sends half of one.
Usage: compress.py FILE..."""
import gzip
import os
import sys
from concurrent.futures import ThreadPoolExecutor

import brotli


def _write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(data)
    os.replace(tmp, path)


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    # mtime=0: the same input gives the same bytes, so a rebuild changes nothing it need not.
    copies = {".br": brotli.compress(data, quality=11), ".gz": gzip.compress(data, 9, mtime=0)}
    for suffix, packed in copies.items():
        if len(packed) < len(data):
            _write(path + suffix, packed)
        elif os.path.exists(path + suffix):
            os.remove(path + suffix)


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: compress.py FILE...")
    missing = [p for p in sys.argv[1:] if not os.path.isfile(p)]
    if missing:
        sys.exit("compress.py: no such file: " + ", ".join(missing))
    # brotli and zlib let go of the interpreter while they work, so the large files overlap.
    with ThreadPoolExecutor(max_workers=min(4, len(sys.argv) - 1)) as pool:
        list(pool.map(compress, sys.argv[1:]))


if __name__ == "__main__":
    main()
