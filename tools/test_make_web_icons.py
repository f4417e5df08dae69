"""The web app's icons: the maskable one keeps the monster inside the circle every launcher mask
leaves whole (radius 40 % of the side), the plain one fills the square, and both are PNGs of
their sizes."""
import struct
import unittest

import make_web_icons as icons


def outside_art(rows, size, radius):
    """Pixels farther than `radius` (a share of the side) from the centre that are not the
    background of their row: the figure reaching out there."""
    found = []
    for y, row in enumerate(rows):
        ground = [int(round(c)) for c in icons.background((y + 0.5) / size)]
        for x in range(size):
            dx, dy = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
            if dx * dx + dy * dy > radius * radius and row[4 * x:4 * x + 3] != ground:
                found.append((x, y))
    return found


class WebIconTest(unittest.TestCase):
    def test_the_maskable_figure_keeps_inside_the_safe_circle(self):
        rows = icons.icon_rows(192, "maskable")
        self.assertEqual(outside_art(rows, 192, 0.40), [])
        # It is there, and not a speck: well inside the circle it covers most of the middle.
        inner = outside_art(rows, 192, 0.0)
        self.assertGreater(len(inner), 192 * 192 * 0.2)

    def test_the_plain_icon_reaches_past_the_safe_circle(self):
        self.assertNotEqual(outside_art(icons.icon_rows(192, "icon"), 192, 0.40), [])

    def test_pngs_of_their_sizes(self):
        for kind in icons.REACH:
            png = icons.icon_png(192, kind)
            self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(struct.unpack(">II", png[16:24]), (192, 192))


if __name__ == "__main__":
    unittest.main()
