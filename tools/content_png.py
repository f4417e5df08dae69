"""Symbol pictures for the monster sprites: a white rounded tile with a black glyph, written as
PNG with the standard library only. The sprite's colour tints the white, so one picture per
symbol serves every colour, and the glyph stays black (readable without colour vision)."""
import struct
import zlib

# 5 x 7 glyphs, one string per row, '#' is ink.
GLYPHS = {
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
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

# A phone seen from the front, 7 x 11: the case, its screen and the home button.
PHONE = [".#####.", "#######", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "#######",
         "###.###", ".#####."]
# A loudspeaker seen from the side, 7 x 11: the box and its cone.
SPEAKER = ["....#..", "...##..", "..###..", "#####..", "#####..", "#####..", "#####..", "#####..", "..###..",
           "...##..", "....#.."]
# Vibration marks beside the phone, 3 x 7 each (left, right).
WAVES = (["..#", ".#.", "#..", ".#.", "..#", ".#.", "#.."], ["#..", ".#.", "..#", ".#.", "#..", ".#.", "..#"])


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


def _tile(width, height, ink):
    """White rounded tile with black ink; the corners are transparent."""
    radius = min(width, height) // 6
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            cx = min(max(x, radius), width - 1 - radius)
            cy = min(max(y, radius), height - 1 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 > radius * radius:
                row += [0, 0, 0, 0]
            elif (x, y) in ink:
                row += [0, 0, 0, 255]
            else:
                row += [255, 255, 255, 255]
        rows.append(row)
    return _png(width, height, rows)


def symbol_png(text, size=64):
    """A size x size RGBA tile with `text` (one or two glyphs) drawn centred."""
    cell = max(1, (size * 3 // 5) // (7 if len(text) == 1 else 10))
    x0 = (size - _text_width(text, cell)) // 2
    y0 = (size - 7 * cell) // 2
    return _tile(size, size, _text_ink(text, x0, y0, cell))


def vibration_png(on, width=170, height=80):
    """The vibration toggle's face: a phone, shaking when on, beside the word ON or OFF."""
    cell = 4
    text = "ON" if on else "OFF"
    phone_w, wave_w, gap = 7 * cell, 3 * cell, cell
    icon_w = phone_w + 2 * (wave_w + gap)
    text_cell = 5
    total = icon_w + 3 * cell + _text_width(text, text_cell)
    x0 = (width - total) // 2
    ink = _ink(PHONE, x0 + wave_w + gap, (height - 11 * cell) // 2, cell)
    if on:
        y = (height - 7 * cell) // 2
        ink |= _ink(WAVES[0], x0, y, cell) | _ink(WAVES[1], x0 + icon_w - wave_w, y, cell)
    ink |= _text_ink(text, x0 + icon_w + 3 * cell, (height - 7 * text_cell) // 2, text_cell)
    return _tile(width, height, ink)


def sound_png(on, width=170, height=80):
    """The sound toggle's face: a loudspeaker, with sound waves when on, beside ON or OFF."""
    cell = 4
    text = "ON" if on else "OFF"
    speaker_w, wave_w, gap = 7 * cell, 3 * cell, cell
    icon_w = speaker_w + wave_w + gap
    text_cell = 5
    total = icon_w + 3 * cell + _text_width(text, text_cell)
    x0 = (width - total) // 2
    ink = _ink(SPEAKER, x0, (height - 11 * cell) // 2, cell)
    if on:
        ink |= _ink(WAVES[1], x0 + speaker_w + gap - cell, (height - 7 * cell) // 2, cell)
    ink |= _text_ink(text, x0 + icon_w + 3 * cell, (height - 7 * text_cell) // 2, text_cell)
    return _tile(width, height, ink)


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
