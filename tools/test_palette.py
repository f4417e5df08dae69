"""Tests of the palette under simulated colour-vision deficiencies: every block type stands at
least 15 CIELAB apart from the ground, the grass and the fire gate beside it, for normal vision
and the three dichromacies, both in the content's colours and as the sun lights them on the
screen; every two monster types stand 20 apart for normal vision and 10 under each dichromacy,
by colour alone, in the same colours and whether the numbers are read as the screen's values
or as linear light; and the words over the track read on every block in their dark ring.
Run: python3 -m unittest discover -s tools -p 'test_*.py'."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from colour_vision import (AMBIENT, FACING_RACER, MACHADO, MIN_DELTA_E, UP, as_linear_light, contrast,  # noqa: E402
                           delta_e, lab, lit, palette_problems, simulate, type_pair_problems, word_contrast_problems,
                           worst)
from content_blocks import BUMP_SHADE, ENVIRONMENTS, GATE_FLAMES, GATE_POSTS, ink_for  # noqa: E402
from content_lib import NEUTRAL, SUN_COLOUR, SUN_INTENSITY, SUN_ROTATION, shade  # noqa: E402
from content_monsters import COLOR, SYMBOL  # noqa: E402


def surroundings():
    out = {"neutral block": NEUTRAL, "fire gate posts": GATE_POSTS, "fire gate flames": GATE_FLAMES}
    for name, ground, _, _ in ENVIRONMENTS:
        out[name + " ground"] = ground
    return out


def block_surfaces():
    """Every surface colour a block shows: its own and the darker bump of the UpAndDown shape."""
    out = dict(COLOR)
    out.update({name + " bump": shade(colour, BUMP_SHADE) for name, colour in COLOR.items()})
    return out


SNOW = {name: ground for name, ground, _, _ in ENVIRONMENTS}["EnvSnow"]


def drawn(rgb, normal=UP):
    return lit(rgb, normal, SUN_ROTATION, SUN_COLOUR, SUN_INTENSITY)


def drawn_surroundings():
    """As the racer sees them: the ground and the neutral block from above, the gate's near faces."""
    gate = ("fire gate posts", "fire gate flames")
    return {name: drawn(colour, FACING_RACER if name in gate else UP) for name, colour in surroundings().items()}


class ColourVisionTest(unittest.TestCase):
    def test_known_values(self):
        # White is L* 100, a*, b* 0; each simulation keeps white and black (rows sum to 1).
        self.assertAlmostEqual(lab((1, 1, 1))[0], 100, places=3)
        self.assertAlmostEqual(abs(lab((1, 1, 1))[1]) + abs(lab((1, 1, 1))[2]), 0, places=2)
        for kind in MACHADO:
            for grey in (0.0, 0.5):
                for got in simulate((grey, grey, grey), kind):
                    self.assertAlmostEqual(got, grey, places=3)
        # A deuteranope barely tells this red from this olive, a normal viewer easily does.
        red, olive = (0.55, 0.15, 0.05), (0.30, 0.24, 0.02)
        self.assertGreater(delta_e(red, olive), 15)
        self.assertLess(delta_e(simulate(red, "deuteranopia"), simulate(olive, "deuteranopia")), 15)

    def test_the_old_palette_is_caught(self):
        # The colours the issue found unreadable: the ice block on snow, fire and earth on grass.
        problems = palette_problems({"Ice": (0.62, 0.90, 1.00), "Earth": (0.55, 0.36, 0.18)},
                                    {"snow": (0.92, 0.94, 0.97), "grass": (0.35, 0.62, 0.30)}, {"Ice": "I", "Earth": "E"})
        self.assertTrue(any(p.startswith("Ice and snow") for p in problems), problems)
        self.assertTrue(any(p.startswith("Earth and grass") and "deuteranopia" in p for p in problems), problems)
        same_symbol = palette_problems({"A": (0.5, 0.2, 0.2), "B": (0.52, 0.2, 0.2)}, {}, {"A": "X", "B": "X"})
        self.assertEqual(len(same_symbol), 1)

    def test_every_block_stands_apart_from_what_lies_beside_it(self):
        self.assertEqual(palette_problems(block_surfaces(), surroundings(), {**SYMBOL, **{
            name + " bump": SYMBOL[name] + "'" for name in COLOR}}), [])

    def test_the_light_model(self):
        # A face turned from the sun gets the ambient share only; one turned to it, all of the sun too.
        grey = (0.5, 0.5, 0.5)
        self.assertEqual(lit(grey, (0, -1, 0), (90, 0, 0), (1, 1, 1), 1.0), (0.5 * AMBIENT,) * 3)
        self.assertEqual(lit(grey, UP, (90, 0, 0), (1, 1, 1), 0.5), (0.5 * (AMBIENT + 0.5),) * 3)
        # The game's sun, 50 degrees up, brightens a top face past its colour and clips at white.
        top = drawn(grey)
        self.assertGreater(top[0], 0.5)
        self.assertEqual(drawn((0.95, 0.95, 0.95))[0], 1.0)
        self.assertLess(drawn(grey, FACING_RACER)[0], top[0])

    def test_every_block_stands_apart_as_drawn(self):
        # The sun brightens the top faces and clips them at white, and the gate faces the racer:
        # distances on the screen are not those of the content's colours.
        blocks = {name: drawn(colour) for name, colour in block_surfaces().items()}
        self.assertEqual(palette_problems(blocks, drawn_surroundings(), {**SYMBOL, **{
            name + " bump": SYMBOL[name] + "'" for name in COLOR}}), [])
        old = {"Fire": drawn((0.85, 0.20, 0.10)), "Flying": drawn((0.98, 0.84, 0.20))}
        old_gate = {"flames": drawn((1.0, 0.45, 0.05), FACING_RACER), "snow": drawn(SNOW)}
        # The former flames and flying yellow passed in the content's colours but not as drawn.
        problems = palette_problems(old, old_gate, SYMBOL)
        self.assertTrue(any(p.startswith("Fire and flames") and "deuteranopia" in p for p in problems), problems)
        self.assertTrue(any(p.startswith("Flying and snow") and "tritanopia" in p for p in problems), problems)
        self.assertEqual(palette_problems({"Fire": (0.85, 0.20, 0.10), "Flying": (0.98, 0.84, 0.20)},
                                          {"flames": (1.0, 0.45, 0.05), "snow": SNOW}, SYMBOL), [])

    def test_types_on_one_track_differ_by_colour_or_symbol(self):
        # Any two types may meet on a track; those too close in colour must carry other symbols.
        self.assertEqual(palette_problems(COLOR, {}, SYMBOL), [])
        self.assertEqual(len(set(SYMBOL.values())), len(SYMBOL))

    def test_every_two_types_stand_apart_by_colour_alone(self):
        # On the track the sun lights the top faces and the faces turned to the camera.
        seen = {"authored": COLOR, "top faces": {t: drawn(c) for t, c in COLOR.items()},
                "faces to the camera": {t: drawn(c, FACING_RACER) for t, c in COLOR.items()}}
        for name, colours in seen.items():
            for reading, palette in (("screen values", colours),
                                     ("linear light", {t: as_linear_light(c) for t, c in colours.items()})):
                with self.subTest(name, reading=reading):
                    self.assertEqual(type_pair_problems(palette), [])

    def test_the_colours_that_collapsed_are_caught(self):
        # The former palette, read as linear light: ghost and stairs 13.4 apart for normal
        # vision, fire and earth 1.8 under protanopia, water and void 8.9 under deuteranopia.
        old = {"Fire": (0.85, 0.20, 0.10), "Earth": (0.40, 0.25, 0.10), "Water": (0.16, 0.45, 0.95),
               "Void": (0.48, 0.20, 0.72), "Ghost": (0.85, 0.30, 1.00), "Stairs": (0.90, 0.20, 0.75)}
        problems = type_pair_problems({t: as_linear_light(c) for t, c in old.items()})
        for pair, kind, figure in (("Ghost and Stairs", "normal", "13.4"), ("Earth and Fire", "protanopia", "1.8"),
                                   ("Void and Water", "deuteranopia", "8.9")):
            self.assertIn("%s are %s apart under %s (at least %g)" % (pair, figure, kind, 20 if kind == "normal" else 10),
                          problems)
        # As the screen's values, water and ghost ran together under protanopia, and on the
        # lit track they did so by less than 4.
        self.assertTrue(any(p.startswith("Ghost and Water") and "protanopia" in p
                            for p in type_pair_problems({t: drawn(c) for t, c in old.items()})))
        # Two greys 20 apart pass; a little closer they fail for normal vision only, as the
        # simulations keep greys (and so their distance, above 10).
        grey = (0.5, 0.5, 0.5)
        lighter = next(g for g in (x / 1000 for x in range(500, 1000)) if delta_e(grey, (g, g, g)) >= 20)
        self.assertEqual(type_pair_problems({"A": grey, "B": (lighter,) * 3}), [])
        closer = type_pair_problems({"A": grey, "B": (lighter - 0.01,) * 3})
        self.assertEqual(len(closer), 1)
        self.assertIn("under normal", closer[0])

    def test_the_symbol_ink_stands_out_on_its_block(self):
        for name, colour in COLOR.items():
            with self.subTest(name):
                self.assertGreaterEqual(worst(colour, ink_for(colour)), 2 * MIN_DELTA_E)


GAME_SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "1_Game.json")


def scene_objects(node):
    for obj in node.get("objects", []) + node.get("children", []):
        yield obj
        yield from scene_objects(obj)


def fields(obj, type_name):
    return next(c["fields"] for c in obj["components"] if c["type"] == type_name)


def surfaces_behind_words():
    """Every colour a word over the racer can float over: each block's surfaces and what lies
    beside the track, as authored and as the sun lights them."""
    out = {}
    for name, colour in list(block_surfaces().items()) + list(surroundings().items()):
        out[name] = colour
        out[name + " lit"] = drawn(colour)
    return out


class WordsOverTheTrackTest(unittest.TestCase):
    """The feedback word and the first race's caption, read from the shipped scene."""

    @classmethod
    def setUpClass(cls):
        with open(GAME_SCENE, encoding="utf-8") as f:
            objects = {o["name"]: o for o in scene_objects(json.load(f))}
        popup = next(fields(o, "FeedbackPopup") for o in objects.values()
                     if any(c["type"] == "FeedbackPopup" for c in o["components"]))
        cls.texts = {"feedback word": fields(objects["FeedbackWord"], "Text"),
                     "guide caption": fields(objects["GuideCaption"], "Text")}
        cls.colours = {"feedback word": {k: tuple(popup[k][:3]) for k in ("GoodColor", "WrongColor", "ObstacleColor")},
                       "guide caption": {"caption": tuple(cls.texts["guide caption"]["color"][:3])}}

    def test_every_word_reads_on_every_block_authored_and_lit(self):
        surfaces = surfaces_behind_words()
        for name, text in self.texts.items():
            with self.subTest(name):
                self.assertEqual(word_contrast_problems(self.colours[name], text["outlineColor"], text["outlineWidth"],
                                                        surfaces), [])

    def test_the_ring_is_what_makes_them_read(self):
        # Without it, the green "Good!" is all but lost on the light blocks; a thin ring or a
        # mid-grey one is caught as well.
        word = self.colours["feedback word"]
        self.assertLess(contrast(word["GoodColor"], COLOR["Poison"]), 1.5)
        surfaces = surfaces_behind_words()
        self.assertIn("ring is 0 px", word_contrast_problems(word, [0, 0, 0, 0], 0, surfaces)[0])
        self.assertIn("ring is 1 px", word_contrast_problems(word, [0, 0, 0, 1], 1, surfaces)[0])
        grey = word_contrast_problems(word, [0.45, 0.45, 0.45, 1], 3, surfaces)
        self.assertTrue(any("against its ring" in p for p in grey), grey)
        self.assertTrue(any("on Ice" in p for p in grey), grey)


if __name__ == "__main__":
    unittest.main()
