"""Symbol pictures for the monster sprites: a white rounded tile with a black glyph, written as
PNG with the standard library only. The sprite's colour tints the white, so one picture per
symbol serves every colour, and the glyph stays black (readable without colour vision)."""
import struct
import zlib

# 5 x 7 glyphs, one string per row, '#' is ink.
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
}


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9))
            + _chunk(b"IEND", b""))


def symbol_png(text, size=64):
    """A size x size RGBA tile with `text` (one or two glyphs) drawn centred."""
    radius = size // 6
    cell = max(1, (size * 3 // 5) // (7 if len(text) == 1 else 10))
    glyph_w = 5 * cell
    gap = cell
    total_w = len(text) * glyph_w + (len(text) - 1) * gap
    x0 = (size - total_w) // 2
    y0 = (size - 7 * cell) // 2
    ink = set()
    for i, ch in enumerate(text):
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, c in enumerate(line):
                if c != "#":
                    continue
                for dy in range(cell):
                    for dx in range(cell):
                        ink.add((x0 + i * (glyph_w + gap) + gx * cell + dx, y0 + gy * cell + dy))
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Rounded corners are transparent.
            cx = min(max(x, radius), size - 1 - radius)
            cy = min(max(y, radius), size - 1 - radius)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
            if not inside:
                row += [0, 0, 0, 0]
            elif (x, y) in ink:
                row += [0, 0, 0, 255]
            else:
                row += [255, 255, 255, 255]
        rows.append(row)
    return _png(size, size, rows)
