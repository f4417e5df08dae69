"""Portraits of the monster figures for the interface: each form's model (the figure's mesh asset
and the boxes of its face and crest, content_racers.figure_parts) turned to face the viewer,
lit by the game scene's sun with the renderer's light model (colour_vision.lit) and drawn
orthographically into an RGBA picture whose background is transparent, with a dark outline
so the figure reads on any button. The same code draws the same bytes on every run, so the
content check stays exact."""
import math

from colour_vision import lit
from content_lib import SUN_COLOUR, SUN_INTENSITY, SUN_ROTATION
from content_meshes import FIGURES, Mesh, _cross, _dot, _sub
from content_png import _png

SIZE = 128  # pixels a side: the biggest picture on screen is 170 reference pixels
SAMPLES = 3  # per pixel and axis, for smooth edges
# The figure turned from running away (+z) to face the viewer, a little to its left, seen from
# slightly above: the viewer stands where the track's camera does, so the sun lights the same
# faces it lights on the track.
TURN = 200.0
PITCH = 14.0
MARGIN = 0.08  # of the picture on each side
OUTLINE = (26, 22, 34)
OUTLINE_WIDTH = 2  # pixels


def box():
    """The renderer's Box primitive: a unit cube about the origin, faces turned outwards."""
    corners = [[x, y, z] for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]
    cube = Mesh().part(corners, [[0, 1, 3, 2], [4, 6, 7, 5], [0, 4, 5, 1], [2, 3, 7, 6], [0, 2, 6, 4], [1, 5, 7, 3]])
    return cube.vertices, cube.triangles


def part_geometry(part):
    """The (vertices, triangles) of one part in the model's space."""
    if part["asset"]:
        mesh = FIGURES[part["asset"][len("Mesh"):]]()
        vertices, triangles = mesh.vertices, mesh.triangles
    elif part["mesh"] == "Box":
        vertices, triangles = box()
    else:
        raise ValueError("no portrait geometry for the primitive " + part["mesh"])
    p, s = part["position"], part["scale"]
    return [[v[k] * s[k] + p[k] for k in range(3)] for v in vertices], triangles


def _turned(v):
    a = math.radians(TURN)
    # Left-handed, as the engine: a positive turn about y takes +z towards +x.
    return [v[0] * math.cos(a) + v[2] * math.sin(a), v[1], -v[0] * math.sin(a) + v[2] * math.cos(a)]


def _viewed(v):
    """(right, up, depth) of a world point for a viewer looking along +z, pitched down."""
    p = math.radians(PITCH)
    return v[0], v[1] * math.cos(p) + v[2] * math.sin(p), -v[1] * math.sin(p) + v[2] * math.cos(p)


def faces(parts):
    """Every triangle of the model as (three viewed corners, the colour it is drawn in)."""
    out = []
    for part in parts:
        vertices, triangles = part_geometry(part)
        world = [_turned(v) for v in vertices]
        for i in range(0, len(triangles) - 2, 3):
            a, b, c = (world[triangles[i + k]] for k in range(3))
            n = _cross(_sub(b, a), _sub(c, a))
            length = math.sqrt(_dot(n, n))
            if length == 0:
                continue
            colour = lit(part["color"], [x / length for x in n], SUN_ROTATION, SUN_COLOUR, SUN_INTENSITY)
            out.append(([_viewed(a), _viewed(b), _viewed(c)], colour))
    return out


def _raster(triangles, size):
    """Colour and depth samples of the triangles, nearest first: (size x size) lists, None where empty."""
    colour = [None] * (size * size)
    depth = [math.inf] * (size * size)
    for (a, b, c), rgb in triangles:
        area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        if area == 0:
            continue
        x0, x1 = max(0, int(min(a[0], b[0], c[0]))), min(size - 1, int(max(a[0], b[0], c[0])) + 1)
        y0, y1 = max(0, int(min(a[1], b[1], c[1]))), min(size - 1, int(max(a[1], b[1], c[1])) + 1)
        for y in range(y0, y1 + 1):
            py = y + 0.5
            row = y * size
            for x in range(x0, x1 + 1):
                px = x + 0.5
                w0 = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) / area
                w1 = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) / area
                w2 = 1 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * a[2] + w1 * b[2] + w2 * c[2]
                if z < depth[row + x]:
                    depth[row + x] = z
                    colour[row + x] = rgb
    return colour


def portrait_pixels(parts, size=SIZE, samples=SAMPLES):
    """The portrait as rows of RGBA bytes, top row first."""
    tris = faces(parts)
    xs = [p[0] for t, _ in tris for p in t]
    ys = [p[1] for t, _ in tris for p in t]
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    fine = size * samples
    scale = fine * (1 - 2 * MARGIN) / span
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    # Picture rows run downwards, the viewer's up runs up.
    placed = [([(fine / 2 + (p[0] - cx) * scale, fine / 2 - (p[1] - cy) * scale, p[2]) for p in t], rgb)
              for t, rgb in tris]
    fine_colour = _raster(placed, fine)
    cover, rgb = [], []
    for y in range(size):
        for x in range(size):
            hits = [fine_colour[(y * samples + j) * fine + x * samples + i]
                    for j in range(samples) for i in range(samples)]
            hits = [h for h in hits if h is not None]
            cover.append(len(hits) / samples ** 2)
            rgb.append(tuple(sum(h[k] for h in hits) / len(hits) for k in range(3)) if hits else None)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            a = cover[y * size + x]
            ring = max((cover[v * size + u] for v in range(max(0, y - OUTLINE_WIDTH), min(size, y + OUTLINE_WIDTH + 1))
                        for u in range(max(0, x - OUTLINE_WIDTH), min(size, x + OUTLINE_WIDTH + 1))), default=0)
            if a == 0 and ring == 0:
                row += [0, 0, 0, 0]
                continue
            # The figure over its outline, the outline fading out at its edge.
            c = rgb[y * size + x] or (0, 0, 0)
            mixed = [a * round(255 * min(1.0, max(0.0, c[k]))) + (1 - a) * OUTLINE[k] for k in range(3)]
            row += [int(round(v)) for v in mixed] + [int(round(255 * max(a, ring)))]
        rows.append(row)
    return rows


def portrait_png(parts, size=SIZE):
    return _png(size, size, portrait_pixels(parts, size))
