"""Tests of the monster table's checks: the committed table fits the enum's list, and each kind
of disagreement is reported. Run: python3 -m unittest discover -s tools -p 'test_*.py'."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from content_monsters import MONSTERS, Monster, check_table, enum_entries, table_problems  # noqa: E402

HEADER = """#pragma once
#define OTHER_LIST(X) X(Stray, 99)
#define MR_MONSTER_TYPES(X) \\
  X(Fire, 0)                \\
  X(None, 1)                \\
  X(Ice, 2)
int after = 0;  // X(Late, 3) is outside the list
"""
FIRE = Monster("Fire", (1, 0, 0), "F", [("BlockFire", "Normal", [])], None, 4)
ICE = Monster("Ice", (0, 0, 1), "I", [("BlockIce", "Normal", [])], 2, 6)
ENTRIES = [("Fire", 0), ("None", 1), ("Ice", 2)]


class MonsterTableTest(unittest.TestCase):
    def test_committed_table_fits_the_committed_enum(self):
        self.assertEqual(check_table(), [])
        self.assertGreater(len(MONSTERS), 0)

    def test_reads_only_the_list_in_order(self):
        self.assertEqual(enum_entries(HEADER), ENTRIES)
        self.assertEqual(enum_entries("#define OTHER(X) X(Fire, 0)\n"), [])

    def test_each_disagreement_is_reported(self):
        cases = [
            ("fits", ENTRIES, [FIRE, ICE], ["Ice"], None),
            ("no list", [], [FIRE, ICE], [], "no MR_MONSTER_TYPES"),
            ("type missing from the table", ENTRIES, [FIRE], [], "table lists Fire but"),
            ("type missing from the enum", ENTRIES[:2], [FIRE, ICE], [], "lists Fire, Ice but"),
            ("other order", ENTRIES, [ICE, FIRE], [], "lists Ice, Fire but"),
            ("None in the table", ENTRIES, [FIRE, FIRE._replace(name="None", symbol="N"), ICE], [], "lists Fire, None"),
            ("enum without None", [("Fire", 0), ("Ice", 2)], [FIRE, ICE], [], "has no None"),
            ("value twice", [("Fire", 0), ("None", 1), ("Ice", 1)], [FIRE, ICE], [], "repeats the value 1"),
            ("name twice", ENTRIES + [("Ice", 3)], [FIRE, ICE], [], "repeats the name Ice"),
            ("shared unlock level", ENTRIES, [FIRE, ICE._replace(unlock=4)], [], "share a level"),
            ("second form first", ENTRIES, [FIRE, ICE._replace(second_form=1)], [], "before its first"),
            ("symbol without strokes", ENTRIES, [FIRE, ICE._replace(symbol="#")], [], "has no strokes"),
            ("shared symbol", ENTRIES, [FIRE, ICE._replace(symbol="F")], [], "shares its symbol F"),
            ("reaction of no type", ENTRIES, [FIRE, ICE], ["Water"], "reaction of Water"),
        ]
        for label, entries, monsters, reactions, expected in cases:
            with self.subTest(label):
                problems = table_problems(entries, monsters, reactions)
                if expected is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(expected in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
