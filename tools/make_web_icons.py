#!/usr/bin/env python3
"""Writes the web app's icons: the fire monster (a round red body with horns, eyes and a grin)
on the sky and grass of the race, as PNG at the sizes the manifest names. icon-N.png fills the
square with the figure; maskable-N.png keeps it inside the central circle that every launcher
mask leaves whole (radius 40 % of the side), with the background running to the edges.
Usage: make_web_icons.py OUTPUT_DIR."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_monsters import COLOR  # noqa: E402
from content_png import _png  # noqa: E402

SIZES = (192, 512)
# The figure's reach from the centre, as a share of the side: the whole square for the plain
# icon, the mask's safe circle (0.4) less a margin for the maskable one (its horns reach 0.38).
REACH = {"icon": 0.47, "maskable": 0.30}


def _srgb(c):
    return 255 * (c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055)


def _ellipse(x, y, cx, cy, rx, ry):
    """Signed distance (negative inside, roughly in the units of x) to an ellipse."""
    dx, dy = (x - cx) / rx, (y - cy) / ry
    return (math.hypot(dx, dy) - 1) * min(rx, ry)


def _triangle(x, y, a, b, c):
    """Signed distance to a triangle (negative inside)."""
    def edge(p, q):
        ex, ey = q[0] - p[0], q[1] - p[1]
        t = max(0.0, min(1.0, ((x - p[0]) * ex + (y - p[1]) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - p[0] - t * ex, y - p[1] - t * ey), ex * (y - p[1]) - ey * (x - p[0])
    d, sides = 1e9, []
    for p, q in ((a, b), (b, c), (c, a)):
        dist, side = edge(p, q)
        d = min(d, dist)
        sides.append(side)
    inside = all(s <= 0 for s in sides) or all(s >= 0 for s in sides)  # either winding
    return -d if inside else d


BODY = tuple(_srgb(c) for c in COLOR["Fire"])
DARK = (40, 22, 30)
WHITE = (255, 255, 255)
HORN = (255, 214, 120)
SKY_TOP, SKY_LOW, GRASS = (120, 190, 240), (205, 233, 250), (110, 185, 90)


def _shapes(reach):
    """The figure as (signed distance, colour) layers in unit coordinates, bottom layer first;
    the body's centre is the icon's, and `reach` scales it."""
    k = reach / 0.47

    def at(x, y):  # unit offsets from the centre, scaled
        return 0.5 + x * k, 0.5 + y * k

    def ell(x, y, rx, ry):
        cx, cy = at(x, y)
        return lambda u, v: _ellipse(u, v, cx, cy, rx * k, ry * k)

    def tri(*pts):
        p = [at(*q) for q in pts]
        return lambda u, v: _triangle(u, v, *p)

    outline = 0.022 * k
    body = ell(0, 0.05, 0.40, 0.36)
    layers = [
        (ell(0, 0.43, 0.34, 0.05), (70, 120, 60)),  # shadow on the grass
        (tri((-0.30, -0.18), (-0.38, -0.46), (-0.12, -0.28)), DARK),
        (tri((0.30, -0.18), (0.38, -0.46), (0.12, -0.28)), DARK),
        (lambda u, v: tri((-0.28, -0.2), (-0.35, -0.42), (-0.15, -0.27))(u, v) + outline * 0.2, HORN),
        (lambda u, v: tri((0.28, -0.2), (0.35, -0.42), (0.15, -0.27))(u, v) + outline * 0.2, HORN),
        (ell(-0.17, 0.38, 0.11, 0.07), DARK),
        (ell(0.17, 0.38, 0.11, 0.07), DARK),
        (body, DARK),
        (lambda u, v: body(u, v) + outline, BODY),
        (ell(-0.13, -0.04, 0.11, 0.12), WHITE),
        (ell(0.13, -0.04, 0.11, 0.12), WHITE),
        (ell(-0.10, -0.01, 0.05, 0.06), DARK),
        (ell(0.16, -0.01, 0.05, 0.06), DARK),
        # The grin: the lower half of an ellipse.
        (lambda u, v: max(ell(0, 0.15, 0.17, 0.11)(u, v), at(0, 0.15)[1] - v), DARK),
        (tri((-0.09, 0.15), (-0.01, 0.15), (-0.05, 0.22)), WHITE),  # a tooth
    ]
    return layers


def background(v):
    """The sky and the grass behind the figure at height v (0 top, 1 bottom)."""
    if v < 0.72:
        t = v / 0.72
        return tuple(a + (b - a) * t for a, b in zip(SKY_TOP, SKY_LOW))
    return GRASS


def icon_rows(size, kind="maskable"):
    """The icon as rows of RGBA bytes, top row first."""
    layers = _shapes(REACH[kind])
    pixel = 1.0 / size
    rows = []
    for y in range(size):
        v = (y + 0.5) / size
        ground = background(v)
        row = []
        for x in range(size):
            u = (x + 0.5) / size
            colour = ground
            for shape, ink in layers:
                d = shape(u, v)
                if d > pixel:
                    continue
                # Coverage from the distance: one pixel of soft edge, no jagged outline.
                a = min(1.0, max(0.0, 0.5 - d / pixel))
                colour = tuple(c + (i - c) * a for c, i in zip(colour, ink))
            row += [int(round(c)) for c in colour] + [255]
        rows.append(row)
    return rows


def icon_png(size, kind="maskable"):
    return _png(size, size, icon_rows(size, kind))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_web_icons.py OUTPUT_DIR")
    os.makedirs(sys.argv[1], exist_ok=True)
    for kind in REACH:
        for size in SIZES:
            with open(os.path.join(sys.argv[1], "%s-%d.png" % (kind, size)), "wb") as out:
                out.write(icon_png(size, kind))


if __name__ == "__main__":
    main()
