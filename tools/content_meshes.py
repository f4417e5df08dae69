"""Low-poly figures of the monster types, written as mesh assets (content/assets/Mesh<Type>.json):
{"type": "MeshAsset", "name": ..., "fields": {"vertices": [[x, y, z], ...], "triangles": [a, b, c, ...]}}.
Each figure stands on y = -0.5 (where the racer's feet touch the track), about two units tall,
facing +z, built from convex parts whose triangles all turn outwards. Every type has its own
silhouette: flames, a rock, a droplet, a crystal, a bubbling blob, a ring, a sheet ghost, wings,
steps and eight legs."""
import math

FLOOR = -0.5


class Mesh:
    def __init__(self):
        self.vertices, self.triangles = [], []

    def part(self, points, faces):
        """Adds a convex part; each face (a polygon of point indices) is fanned into triangles
        wound so that their normal points away from the part's centre."""
        base = len(self.vertices)
        centre = [sum(p[k] for p in points) / len(points) for k in range(3)]
        self.vertices += [[round(c, 4) for c in p] for p in points]
        for face in faces:
            for i in range(1, len(face) - 1):
                a, b, c = face[0], face[i], face[i + 1]
                pa, pb, pc = points[a], points[b], points[c]
                n = _cross(_sub(pb, pa), _sub(pc, pa))
                mid = [(pa[k] + pb[k] + pc[k]) / 3 for k in range(3)]
                if _dot(n, _sub(mid, centre)) < 0:
                    b, c = c, b
                self.triangles += [base + a, base + b, base + c]
        return self

    def asset(self, name):
        return {"type": "MeshAsset", "name": name,
                "fields": {"vertices": self.vertices, "triangles": self.triangles}}


def _sub(a, b):
    return [a[k] - b[k] for k in range(3)]


def _dot(a, b):
    return sum(a[k] * b[k] for k in range(3))


def _cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def _norm(a):
    length = math.sqrt(_dot(a, a)) or 1.0
    return [x / length for x in a]


def lathe(mesh, profile, segments, centre=(0, 0, 0), hem=0.0):
    """A surface of revolution about the y axis through `centre`: `profile` lists (radius, y) from
    bottom to top (radius 0 closes an end). `hem` lifts every other point of the bottom ring,
    for a ragged edge."""
    points, rings = [], []
    for k, (r, y) in enumerate(profile):
        ring = []
        count = 1 if r == 0 else segments
        for s in range(count):
            a = 2 * math.pi * s / segments
            lift = hem if (k == 0 and s % 2) else 0.0
            ring.append(len(points))
            points.append([centre[0] + r * math.cos(a), centre[1] + y + lift, centre[2] + r * math.sin(a)])
        rings.append(ring)
    faces = []
    for lower, upper in zip(rings, rings[1:]):
        for s in range(segments):
            a0, a1 = lower[s % len(lower)], lower[(s + 1) % len(lower)]
            b0, b1 = upper[s % len(upper)], upper[(s + 1) % len(upper)]
            faces.append([x for i, x in enumerate([a0, a1, b1, b0]) if [a0, a1, b1, b0].index(x) == i])
    if len(rings[0]) > 1 and hem:
        # A ragged ring is not flat: fanned from its middle, every triangle turns the same way.
        middle = len(points)
        points.append([centre[0], centre[1] + profile[0][1] + hem / 2, centre[2]])
        faces += [[middle, rings[0][s], rings[0][(s + 1) % segments]] for s in range(segments)]
    elif len(rings[0]) > 1:
        faces.append(rings[0])
    if len(rings[-1]) > 1:
        faces.append(rings[-1])
    return mesh.part(points, [f for f in faces if len(f) >= 3])


def beam(mesh, a, b, width, height, up=(0, 1, 0)):
    """A box from point a to point b, `width` across and `height` along `up` (as far as it is
    square to the beam)."""
    d = _norm(_sub(b, a))
    u = _norm(_cross(d, up)) if abs(_dot(d, _norm(list(up)))) < 0.99 else _norm(_cross(d, (1, 0, 0)))
    v = _cross(u, d)
    corners = []
    for end in (a, b):
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            corners.append([end[k] + su * u[k] * width / 2 + sv * v[k] * height / 2 for k in range(3)])
    faces = [[0, 1, 2, 3], [4, 5, 6, 7], [0, 1, 5, 4], [1, 2, 6, 5], [2, 3, 7, 6], [3, 0, 4, 7]]
    return mesh.part(corners, faces)


def cone(mesh, base, radius, tip, segments=6):
    """A pointed cone from a ring at `base` (horizontal) to `tip`."""
    points = [[base[0] + radius * math.cos(2 * math.pi * s / segments), base[1],
               base[2] + radius * math.sin(2 * math.pi * s / segments)] for s in range(segments)] + [list(tip)]
    faces = [list(range(segments))] + [[s, (s + 1) % segments, segments] for s in range(segments)]
    return mesh.part(points, faces)


def bipyramid(mesh, centre, radius, below, above, segments=6, tilt=0.0):
    """A crystal: a ring of `segments` points, a tip `below` under it and one `above`, leaning
    `tilt` units sideways (x) at the top."""
    cx, cy, cz = centre
    ring = [[cx + radius * math.cos(2 * math.pi * s / segments), cy, cz + radius * math.sin(2 * math.pi * s / segments)]
            for s in range(segments)]
    points = ring + [[cx - tilt * below / above, cy - below, cz], [cx + tilt, cy + above, cz]]
    faces = [[s, (s + 1) % segments, segments] for s in range(segments)] + \
        [[s, (s + 1) % segments, segments + 1] for s in range(segments)]
    return mesh.part(points, faces)


def ellipsoid(mesh, centre, radii, segments=8, rings=5):
    profile = [(0, -radii[1])]
    for k in range(1, rings):
        t = math.pi * k / rings
        profile.append((radii[0] * math.sin(t), -radii[1] * math.cos(t)))
    profile.append((0, radii[1]))
    return lathe(mesh, profile, segments, centre)


def fire():
    m = Mesh()
    lathe(m, [(0.45, FLOOR), (0.5, 0.1), (0.35, 0.5)], 8)
    for x, z, h, lean in [(0, 0, 1.5, 0), (-0.28, 0.1, 0.95, -0.2), (0.3, 0.05, 1.1, 0.2), (0.05, -0.25, 0.85, 0.05)]:
        cone(m, (x, 0.35, z), 0.22 if h > 1 else 0.17, (x + lean, 0.35 + h, z), 5)
    return m


def earth():
    m = Mesh()
    lathe(m, [(0.55, FLOOR), (0.7, -0.1), (0.6, 0.5), (0.35, 0.9), (0, 1.0)], 6)
    bipyramid(m, (-0.35, 0.75, 0), 0.15, 0.2, 0.45, 4, -0.15)
    bipyramid(m, (0.35, 0.75, 0), 0.15, 0.2, 0.45, 4, 0.15)
    return m


def water():
    m = Mesh()
    lathe(m, [(0, FLOOR), (0.4, -0.42), (0.6, -0.1), (0.58, 0.25), (0.42, 0.65), (0.2, 1.05), (0, 1.5)], 12)
    return m


def ice():
    m = Mesh()
    bipyramid(m, (0, 0.2, 0), 0.42, 0.7, 1.3, 6)
    bipyramid(m, (-0.45, -0.05, 0.05), 0.17, 0.45, 0.6, 5, -0.25)
    bipyramid(m, (0.45, -0.1, -0.05), 0.15, 0.4, 0.5, 5, 0.25)
    return m


def poison():
    m = Mesh()
    lathe(m, [(0.6, FLOOR), (0.65, -0.2), (0.55, 0.3), (0.3, 0.6), (0, 0.7)], 10)
    for centre, r in [((0.1, 0.95, 0), 0.18), ((-0.25, 1.3, 0.05), 0.13), ((0.2, 1.55, -0.05), 0.1)]:
        ellipsoid(m, centre, (r, r), 6, 4)
    return m


def void():
    m = Mesh()
    # A standing ring of beams round a small orb: a portal.
    count, radius, centre = 10, 0.75, 0.5
    ring = [(radius * math.cos(2 * math.pi * s / count), centre + radius * math.sin(2 * math.pi * s / count), 0)
            for s in range(count)]
    for a, b in zip(ring, ring[1:] + ring[:1]):
        beam(m, a, b, 0.22, 0.22, (0, 0, 1))
    ellipsoid(m, (0, centre, 0), (0.28, 0.28), 8, 4)
    beam(m, (0, FLOOR, 0), (0, centre - radius + 0.05, 0), 0.2, 0.2, (0, 0, 1))
    return m


def ghost():
    m = Mesh()
    lathe(m, [(0.6, FLOOR + 0.15), (0.55, 0.2), (0.5, 0.8), (0.35, 1.2), (0, 1.4)], 12, hem=-0.15)
    for side in (-1, 1):
        beam(m, (side * 0.45, 0.55, 0), (side * 0.85, 0.8, 0.15), 0.18, 0.18)
    return m


def flying():
    m = Mesh()
    ellipsoid(m, (0, 0.45, 0), (0.3, 0.75), 8, 5)
    for side in (-1, 1):
        beam(m, (side * 0.2, 0.7, 0), (side * 1.25, 1.2, -0.1), 0.04, 0.7, (0, 0, 1))
        beam(m, (side * 0.2, 0.45, 0), (side * 0.9, 0.6, -0.15), 0.04, 0.45, (0, 0, 1))
    return m


def stairs():
    m = Mesh()
    for k in range(4):
        h = 0.5 * (k + 1)
        z0 = -0.5 + 0.25 * k
        m.part([[x, y, z] for y in (FLOOR, FLOOR + h) for x, z in ((-0.5, z0), (0.5, z0), (0.5, z0 + 0.25), (-0.5, z0 + 0.25))],
               [[0, 1, 2, 3], [4, 5, 6, 7], [0, 1, 5, 4], [1, 2, 6, 5], [2, 3, 7, 6], [3, 0, 4, 7]])
    return m


def spider():
    m = Mesh()
    ellipsoid(m, (0, 0.35, -0.25), (0.45, 0.35), 8, 5)
    ellipsoid(m, (0, 0.35, 0.35), (0.25, 0.22), 8, 4)
    for side in (-1, 1):
        for k, z in enumerate((-0.45, -0.15, 0.15, 0.4)):
            knee = (side * 0.85, 0.75, z + 0.1 * (k - 1.5))
            beam(m, (side * 0.2, 0.35, z * 0.6), knee, 0.08, 0.08)
            beam(m, knee, (side * 1.2, FLOOR, z + 0.25 * (k - 1.5)), 0.07, 0.07)
    return m


FIGURES = {"Fire": fire, "Earth": earth, "Water": water, "Ice": ice, "Poison": poison, "Void": void,
           "Ghost": ghost, "Flying": flying, "Stairs": stairs, "Spider": spider}


def mesh_assets(types):
    """The asset of every type, by type name; a type without a figure is an error."""
    missing = [t for t in types if t not in FIGURES]
    if missing:
        raise ValueError("no figure for " + ", ".join(missing))
    return {t: FIGURES[t]().asset("Mesh" + t) for t in types}
