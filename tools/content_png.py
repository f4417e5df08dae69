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


# A hand pointing down, 10 x 12: a fist with its thumb on the right and the index finger below;
# '#' is the outline, 'o' the skin.
HAND = [".######...", "#oooooo#..", "#oooooo##.", "#oooooo#o#", "#oooooo#o#", "#oooooo##.", "##oo####..",
        ".#oo#.....", ".#oo#.....", ".#oo#.....", ".#oo#.....", "..##......"]


def hand_png(cell=7):
    """The guide's pointing hand: light skin inside a dark outline, transparent around it."""
    colours = {"#": [40, 30, 30, 255], "o": [255, 224, 189, 255]}
    rows = []
    for line in HAND:
        row = []
        for ch in line:
            row += colours.get(ch, [0, 0, 0, 0]) * cell
        rows += [row] * cell
    return _png(len(HAND[0]) * cell, len(HAND) * cell, rows)
