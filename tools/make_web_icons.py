#!/usr/bin/env python3
"""Writes the web app's icons: a track of monster-coloured blocks running up a dark square under
the fire monster's letter, as PNG at the sizes the manifest names.
Usage: make_web_icons.py OUTPUT_DIR."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_monsters import COLOR, TYPES  # noqa: E402
from content_png import _png, _text_ink, _text_width  # noqa: E402

SIZES = (192, 512)


def _srgb(c):
    return int(round(255 * (c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)))


def icon_png(size):
    lanes = TYPES[:5]
    block = size // 8
    x_track = (size - 2 * block) // 2
    cell = max(1, size // 48)
    text = "F"
    ink = _text_ink(text, (size - _text_width(text, cell)) // 2, size // 8, cell)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if (x, y) in ink:
                row += [255, 255, 255, 255]
            elif x_track <= x < x_track + 2 * block and y >= size * 3 // 8:
                colour = COLOR[lanes[((y - size * 3 // 8) // block) % len(lanes)]]
                row += [_srgb(c) for c in colour] + [255]
            else:
                row += [24, 26, 38, 255]
        rows.append(row)
    return _png(size, size, rows)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_web_icons.py OUTPUT_DIR")
    os.makedirs(sys.argv[1], exist_ok=True)
    for size in SIZES:
        with open(os.path.join(sys.argv[1], "icon-%d.png" % size), "wb") as out:
            out.write(icon_png(size))


if __name__ == "__main__":
    main()
