"""Pictures of the interface, written as PNG with the standard library only: the monster
types' letters (the strokes the blocks show too) on tiles of their colours, the one button face
that every button wears, tinted by the button's colour, and the toggles' faces."""
import struct
import zlib

# 5 x 7 pixel glyphs, one string per row, '#' is ink: the web app's icon draws its letter with
# them (tools/make_web_icons.py); the game's letters are the strokes below.
GLYPHS = {
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "G": [".####", "#....", "#....", "#..##", "#...#", "#...#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "N": ["#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#"],
}

# The monster types' letters, as the blocks and the letter tiles draw them: strokes of round
# pen through points of a 4 x 6 box (x to the right, y down), each a polyline. Drawn one cell
# wide they fill the same 5 x 7 cells as the pixel glyphs above; the strokes give the diagonal
# letters (W, V, A, X) and the round ones their shapes.
STROKE_WIDTH = 0.9
STROKES = {
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "W": [[(0, 0), (1, 6), (2, 2), (3, 6), (4, 0)]],
    "I": [[(0.5, 0), (3.5, 0)], [(2, 0), (2, 6)], [(0.5, 6), (3.5, 6)]],
    "P": [[(0, 6), (0, 0), (2.6, 0), (3.6, 0.5), (4, 1.6), (3.6, 2.7), (2.6, 3.2), (0, 3.2)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "G": [[(4, 1), (3.2, 0), (0.8, 0), (0, 1), (0, 5), (0.8, 6), (3.2, 6), (4, 5), (4, 3.4), (2.2, 3.4)]],
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.8, 3.9), (3.2, 3.9)]],
    "S": [[(4, 0.8), (3.2, 0), (0.8, 0), (0, 0.8), (0, 2.2), (0.8, 2.9), (3.2, 3.1), (4, 3.8), (4, 5.2), (3.2, 6),
           (0.8, 6), (0, 5.2)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
}


def stroke_segments(letter):
    """The letter's strokes as (start, end) pairs of points of its 4 x 6 box."""
    return [(a, b) for line in STROKES[letter] for a, b in zip(line, line[1:])]


def _segment_distance(p, a, b):
    ax, ay = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ax + (p[1] - a[1]) * ay) / (ax * ax + ay * ay)
    t = min(1.0, max(0.0, t))
    return ((p[0] - a[0] - t * ax) ** 2 + (p[1] - a[1] - t * ay) ** 2) ** 0.5


def letter_cover(letter, x0, y0, cell):
    """How much ink of the letter, drawn with its box's corner cell at (x0, y0) and `cell`
    pixels per unit, covers a pixel (x, y): a function of the pixel."""
    segments = stroke_segments(letter)
    half = STROKE_WIDTH / 2

    def cover(x, y):
        p = ((x + 0.5 - x0) / cell - 0.5, (y + 0.5 - y0) / cell - 0.5)
        d = min(_segment_distance(p, a, b) for a, b in segments)
        return min(1.0, max(0.0, (half - d) * cell + 0.5))
    return cover


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9))
            + _chunk(b"IEND", b""))


def _ink(pattern, x0, y0, cell):
    """The pixels of an ASCII pattern ('#' is ink) drawn at (x0, y0), `cell` pixels per dot."""
    return {(x0 + gx * cell + dx, y0 + gy * cell + dy)
            for gy, line in enumerate(pattern) for gx, c in enumerate(line) if c == "#"
            for dy in range(cell) for dx in range(cell)}


def _text_ink(text, x0, y0, cell):
    ink = set()
    for i, ch in enumerate(text):
        ink |= _ink(GLYPHS[ch], x0 + i * 6 * cell, y0, cell)
    return ink


def _text_width(text, cell):
    return (6 * len(text) - 1) * cell


def symbol_pixels(letter, tile, ink, size=64):
    """RGBA rows of a size x size rounded tile in the colour `tile` (the screen's RGB, 0 to 1)
    with the letter's strokes drawn centred in the colour `ink`: the letter as the blocks show
    it, in its final colours, so no tint can darken the ink into the tile."""
    cell = (size * 3 // 5) / 7
    cover = letter_cover(letter, (size - 5 * cell) / 2, (size - 7 * cell) / 2, cell)
    radius = size / 6
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            k = cover(x, y)
            row += [int(round(255 * (k * i + (1 - k) * t))) for i, t in zip(ink, tile)]
            row.append(int(round(255 * _rounded_cover(x, y, size, size, radius))))
        rows.append(row)
    return rows


def symbol_png(text, tile, ink, size=64):
    return _png(size, size, symbol_pixels(text, tile, ink, size))


# The toggles' icons, drawn with the letters' pen in the same units (a letter is 4 x 6): each
# a list of polylines, and filled outlines. A phone, 3 x 6, with its home button.
PHONE_STROKES = [[(0.5, 0), (2.5, 0), (3, 0.5), (3, 5.5), (2.5, 6), (0.5, 6), (0, 5.5), (0, 0.5), (0.5, 0)],
                 [(1.2, 4.9), (1.8, 4.9)]]
# Its shaking, either side of it.
PHONE_WAVES = [[(-1.2, 1.6), (-1.8, 3), (-1.2, 4.4)], [(4.2, 1.6), (4.8, 3), (4.2, 4.4)]]
# A loudspeaker, 3 x 6, seen from the side: the box and its cone, filled.
SPEAKER_FILL = [(0, 2), (1.2, 2), (3, 0.4), (3, 5.6), (1.2, 4), (0, 4)]
SPEAKER_WAVES = [[(4.2, 1.9), (4.8, 3), (4.2, 4.1)], [(5.4, 0.9), (6.3, 3), (5.4, 5.1)]]
SPEAKER_MUTED = [[(4.3, 2), (6.1, 4)], [(6.1, 2), (4.3, 4)]]


def _inside(p, polygon):
    inside = False
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        if (ay > p[1]) != (by > p[1]) and p[0] < ax + (p[1] - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def drawing_cover(lines, fills, x0, y0, unit):
    """How much of a pixel (x, y) the pen's polylines and the filled outlines cover, drawn with
    the unit's origin at pixel (x0, y0) and `unit` pixels per unit."""
    segments = [(a, b) for line in lines for a, b in zip(line, line[1:])]
    edges = [(a, b) for fill in fills for a, b in zip(fill, fill[1:] + fill[:1])]
    half = STROKE_WIDTH / 2

    def cover(x, y):
        p = ((x + 0.5 - x0) / unit, (y + 0.5 - y0) / unit)
        k = 0.0
        if segments:
            d = min(_segment_distance(p, a, b) for a, b in segments)
            k = min(1.0, max(0.0, (half - d) * unit + 0.5))
        for fill in fills:
            d = min(_segment_distance(p, a, b) for a, b in edges)
            k = max(k, 1.0 if _inside(p, fill) else min(1.0, max(0.0, 0.5 - d * unit)))
        return k
    return cover


# The toggles' faces hold the picture only, on the left; their word ("ON", "OFF" in the player's
# language) is a text drawn over the right part (content_ui.TOGGLE_WORD).
TOGGLE_ICON_CENTRE = 0.3  # of the width


def _toggle_png(lines, fills, icon_left, icon_right, width, height):
    """A toggle's face in the button style: the icon (spanning icon_left to icon_right units) in
    the letters' pen, centred on the left part."""
    unit = 6.0
    left = width * TOGGLE_ICON_CENTRE - (icon_right - icon_left) * unit / 2
    icon = drawing_cover(lines, fills, left - icon_left * unit, (height - 6 * unit) / 2, unit)
    return _png(width, height, button_face(width, height, icon))


def vibration_png(on, width=170, height=80):
    """The vibration toggle's face: a phone, shaking when on."""
    return _toggle_png(PHONE_STROKES + (PHONE_WAVES if on else []), [], -2.3, 5.3, width, height)


def sound_png(on, width=170, height=80):
    """The sound toggle's face: a loudspeaker with sound waves when on, crossed out when off."""
    return _toggle_png(SPEAKER_WAVES if on else SPEAKER_MUTED, [SPEAKER_FILL], -0.5, 6.8, width, height)


# ---- the one button style -----------------------------------------------------------------
# Every button's face: a rounded tile, white so the button's own colour tints it, a little
# lighter at the top, with a darker lip along its bottom edge that reads as its thickness.
BUTTON_RADIUS = 0.24  # of the shorter side
BUTTON_LIP = 0.09  # of the height
BUTTON_TOP, BUTTON_BOTTOM, BUTTON_LIP_SHADE = 1.0, 0.9, 0.62


def _rounded_cover(x, y, width, height, radius):
    """How much of pixel (x, y) a width x height rounded rectangle covers (0 to 1), from the
    distance of the pixel's middle to its edge."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, radius), width - radius)
    cy = min(max(py, radius), height - radius)
    if (cx, cy) == (px, py):
        edge = min(px, py, width - px, height - py)
        return min(1.0, edge + 0.5)
    distance = ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5
    return min(1.0, max(0.0, radius - distance + 0.5))


def button_face(width, height, ink=None):
    """The face's RGBA rows; `ink` maps a pixel to the share (0 to 1) of dark ink drawn on it."""
    radius = BUTTON_RADIUS * min(width, height)
    lip = max(2, int(round(BUTTON_LIP * height)))
    rows = []
    for y in range(height):
        row = []
        shade = BUTTON_LIP_SHADE if y >= height - lip else \
            BUTTON_TOP + (BUTTON_BOTTOM - BUTTON_TOP) * y / max(1, height - lip - 1)
        for x in range(width):
            cover = _rounded_cover(x, y, width, height, radius)
            grey = shade * (1 - ink(x, y)) if ink else shade
            row += [int(round(255 * grey))] * 3 + [int(round(255 * cover))]
        rows.append(row)
    return rows


def button_png(width, height):
    return _png(width, height, button_face(width, height))


# The guide's hand pointing down: a fist with its thumb on the right and the index finger below,
# as distances to round shapes in a 10 x 12 frame, drawn smooth with a dark outline.
HAND_SKIN, HAND_INK = (255, 224, 189), (40, 30, 30)


def _round_box(x, y, x0, y0, x1, y1, r):
    """Signed distance from (x, y) to a box with corners rounded by r (negative inside)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    qx, qy = abs(x - cx) - (x1 - x0) / 2 + r, abs(y - cy) - (y1 - y0) / 2 + r
    return (max(qx, 0) ** 2 + max(qy, 0) ** 2) ** 0.5 + min(max(qx, qy), 0) - r


def _hand_distance(x, y):
    fist = _round_box(x, y, 0.4, 0.4, 7.6, 6.8, 1.6)
    thumb = _round_box(x, y, 6.6, 2.4, 9.5, 5.9, 1.4)
    finger = _round_box(x, y, 1.2, 5.0, 4.1, 11.6, 1.45)
    return min(fist, thumb, finger)


def hand_png(width=140, height=168, outline=0.45, samples=4):
    """The guide's pointing hand: skin inside a dark outline, transparent around it; a crease
    line marks the folded fingers."""
    scale = 10.0 / width
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            skin = ink = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    d = _hand_distance(x, y)
                    crease = 4.4 < x < 7.4 and abs(y - 6.8) < outline * 0.6
                    if d < -outline * 0.15 and not crease:
                        skin += 1
                    elif d < outline:
                        ink += 1
            n = samples * samples
            cover = (skin + ink) / n
            if cover == 0:
                row += [0, 0, 0, 0]
                continue
            mix = skin / (skin + ink)
            row += [round(HAND_SKIN[k] * mix + HAND_INK[k] * (1 - mix)) for k in range(3)] + [round(255 * cover)]
        rows.append(row)
    return _png(width, height, rows)


def star_png(size=64, points=5, inner=0.45, samples=4):
    """A white five-pointed star on transparency, its edges smoothed by `samples` squared
    subsamples a pixel; the sprite's colour tints it."""
    import math
    corners = []
    for k in range(2 * points):
        r = (size / 2 - 1) * (1.0 if k % 2 == 0 else inner)
        a = math.pi / 2 + k * math.pi / points
        corners.append((size / 2 + r * math.cos(a), size / 2 - r * math.sin(a)))

    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            n = sum(inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                    for i in range(samples) for j in range(samples))
            row += [255, 255, 255, round(255 * n / (samples * samples))]
        rows.append(row)
    return _png(size, size, rows)


PUFF_PICTURE = "sprites/puff.png"


def puff_pixels(size=32, core=0.45, samples=4):
    """Rows of a white, soft round puff on transparency: solid within `core` of its radius,
    fading smoothly to nothing at its rim; the particle's colour tints it."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total = 0.0
            for j in range(samples):
                for i in range(samples):
                    dx = (x + (i + 0.5) / samples) / size * 2 - 1
                    dy = (y + (j + 0.5) / samples) / size * 2 - 1
                    t = min(1.0, max(0.0, (1.0 - (dx * dx + dy * dy) ** 0.5) / (1.0 - core)))
                    total += t * t * (3 - 2 * t)
            row += [255, 255, 255, round(255 * total / (samples * samples))]
        rows.append(row)
    return rows


def puff_png(size=32):
    return _png(size, size, puff_pixels(size))
