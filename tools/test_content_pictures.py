"""Tests of the interface's pictures: the portraits are the figures the track shows, lit as
there, on a transparent background; the letter tiles carry the blocks' ink on the type's
colour; every button face is the one style.
Run: python3 -m unittest discover -s tools -p 'test_*.py'."""
import os
import sys
import unittest
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from colour_vision import UP, lit  # noqa: E402
from content_blocks import GLYPH_CELL, GLYPH_Z, glyph_mesh, ink_for  # noqa: E402
from content_lib import SUN_COLOUR, SUN_INTENSITY, SUN_ROTATION, File  # noqa: E402
from content_monsters import COLOR, FORMS, SYMBOL, TYPES  # noqa: E402
from content_png import BUTTON_LIP_SHADE, STROKES, button_face, puff_pixels, stroke_segments, symbol_pixels  # noqa: E402
from content_portraits import OUTLINE, faces, portrait_pixels  # noqa: E402
from content_racers import _model, figure_parts  # noqa: E402

SMALL = 64  # portraits drawn small keep the tests quick


def pixels(rows):
    return [tuple(row[4 * x:4 * x + 4]) for row in rows for x in range(len(row) // 4)]


class PortraitTest(unittest.TestCase):
    def test_the_portrait_is_the_model_the_scene_holds(self):
        for t in TYPES:
            for form in range(FORMS[t]):
                with self.subTest(t, form=form):
                    model = _model(File(), "M", t, form, 0)
                    parts = figure_parts(t, form)
                    self.assertEqual([c["name"] for c in model["children"]], [p["name"] for p in parts])
                    body = model["children"][0]["components"][0]["fields"]
                    self.assertEqual(body["sharedMesh"], {"asset": "Mesh" + t})
                    self.assertEqual([c["position"] for c in model["children"]], [list(p["position"]) for p in parts])

    def test_a_portrait_shows_its_figure_lit_on_a_transparent_background(self):
        for t in ("Water", "Spider", "Flying"):
            with self.subTest(t):
                shown = pixels(portrait_pixels(figure_parts(t, 0), SMALL, 2))
                corners = [shown[0], shown[SMALL - 1], shown[-SMALL], shown[-1]]
                self.assertTrue(all(p[3] == 0 for p in corners), corners)
                opaque = [p[:3] for p in shown if p[3] == 255 and p[:3] != OUTLINE]
                self.assertGreater(len(opaque), SMALL * SMALL // 20)
                # The figure's faces in the colours the track's light gives them: the body's
                # colour times the light for some face, as the renderer draws it.
                body = [c for (_, c) in faces(figure_parts(t, 0)[:1])]
                lit_body = {tuple(round(255 * min(1.0, v)) for v in c) for c in body}
                common = Counter(opaque).most_common(5)
                self.assertTrue(any(c in lit_body for c, _ in common), (common, sorted(lit_body)[:5]))
                self.assertGreaterEqual(len({c for c in opaque if c in lit_body}), 3, "one flat shade")

    def test_the_light_is_the_tracks(self):
        # A face turned up is drawn as the palette test reckons a block's top face.
        top = [c for (tri, c) in faces([{"name": "B", "mesh": "Box", "asset": None, "color": (0.5, 0.4, 0.3),
                                         "position": [0, 0, 0], "scale": [1, 1, 1]}])]
        self.assertIn(lit((0.5, 0.4, 0.3), UP, SUN_ROTATION, SUN_COLOUR, SUN_INTENSITY), top)

    def test_the_same_bytes_every_time(self):
        a = portrait_pixels(figure_parts("Ghost", 1), SMALL, 2)
        self.assertEqual(a, portrait_pixels(figure_parts("Ghost", 1), SMALL, 2))


class LetterTileTest(unittest.TestCase):
    def test_the_letter_in_the_blocks_ink_on_the_types_colour(self):
        for t in TYPES:
            with self.subTest(t):
                shown = Counter(p[:3] for p in pixels(symbol_pixels(SYMBOL[t], COLOR[t], ink_for(COLOR[t]))) if p[3] == 255)
                tile = tuple(round(255 * c) for c in COLOR[t])
                ink = tuple(round(255 * c) for c in ink_for(COLOR[t]))
                self.assertEqual([c for c, _ in shown.most_common(2)], [tile, ink])


class LetterStrokesTest(unittest.TestCase):
    def test_each_letter_is_one_box_per_stroke_inside_its_cells_on_the_face(self):
        across, along = 2.5 * GLYPH_CELL[0], 3.5 * GLYPH_CELL[1]
        for t in TYPES:
            with self.subTest(t):
                mesh = glyph_mesh(t)["fields"]
                segments = stroke_segments(SYMBOL[t])
                self.assertEqual(len(mesh["triangles"]), 3 * 12 * len(segments))
                for x, y, z in mesh["vertices"]:
                    self.assertLessEqual(abs(x), across + 1e-3)
                    self.assertLessEqual(abs(z - GLYPH_Z), along + 1e-3)
                    self.assertIn(y, (0.25, 0.27))

    def test_the_diagonal_letters_have_diagonal_strokes(self):
        # A W of four slanted strokes: down, up to the middle, down, up again.
        w = STROKES["W"][0]
        self.assertEqual([p[1] for p in w][::2], [0, 2, 0])
        self.assertTrue(all(a[0] != b[0] and a[1] != b[1] for a, b in stroke_segments("W")))
        for letter in "VAX":
            self.assertTrue(any(a[0] != b[0] and a[1] != b[1] for a, b in stroke_segments(letter)), letter)

    def test_the_tile_draws_the_strokes(self):
        size = 64
        ink, tile = (0, 0, 0), (1, 1, 1)
        def at(letter, x, y):
            return symbol_pixels(letter, tile, ink, size)[y][4 * x]
        self.assertEqual(at("I", 32, 32), 0)  # the stem of the I
        self.assertEqual(at("V", 32, 20), 255)  # between the arms of the V
        self.assertEqual(at("X", 32, 32), 0)  # where the strokes of the X cross
        self.assertEqual(at("W", 32, 20), 255)  # above the middle of the W, below its top


class PuffTest(unittest.TestCase):
    def test_a_soft_round_white_puff(self):
        size = 32
        alpha = [row[3::4] for row in puff_pixels(size)]
        self.assertTrue(all(v == 255 for row in puff_pixels(size) for i, v in enumerate(row) if i % 4 != 3),
                        "white, so the particle's colour tints it")
        self.assertEqual(alpha[size // 2][size // 2], 255)
        for y, x in ((0, 0), (0, size - 1), (size - 1, 0), (size - 1, size - 1)):
            self.assertEqual(alpha[y][x], 0, "a clear corner: round, not a square")
        # The same at every angle, and fading (not cut) from the centre out.
        c = size // 2
        ring = [alpha[c][c + 12], alpha[c + 12][c], alpha[c][c - 13], alpha[c - 13][c]]  # all 12.5 pixels out
        self.assertEqual(len(set(ring)), 1)
        line = alpha[size // 2][size // 2:]
        self.assertEqual(line, sorted(line, reverse=True))
        self.assertGreater(len(set(line)), 6, "a soft edge")


class ButtonFaceTest(unittest.TestCase):
    def test_one_face_at_every_size(self):
        for width, height in ((260, 110), (108, 108), (170, 80)):
            with self.subTest(size=(width, height)):
                rows = button_face(width, height)
                self.assertEqual((len(rows), len(rows[0])), (height, 4 * width))
                corner, middle = rows[0][:4], rows[height // 2][4 * (width // 2):4 * (width // 2) + 4]
                self.assertEqual(corner[3], 0)
                self.assertEqual(middle[3], 255)
                self.assertGreater(middle[0], 0.9 * 255)  # the face stays near white: the tint shows
                lip = rows[height - 2][4 * (width // 2)]
                self.assertEqual(lip, round(255 * BUTTON_LIP_SHADE))


if __name__ == "__main__":
    unittest.main()
