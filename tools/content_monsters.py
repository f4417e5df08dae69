"""The monster table: one row per monster type, and everything the content derives from it
(palette, block templates, forms, the unlock table). The types' names and stored values are
those of MR_MONSTER_TYPES in game/core/MonsterTypeList.h; table_problems() holds this table to it,
and the generator refuses to write content while they disagree."""
import os
import re
from collections import namedtuple

from content_png import STROKES

# blocks: the type's block templates (template name, shape, extras). unlock: the level its first
# form unlocks at, None for a type every player starts with. second_form: the level its second
# form unlocks at (a bonus row of the unlock table), None for a type with one form.
Monster = namedtuple("Monster", "name color symbol blocks unlock second_form")

# In the enum's order; None (the neutral block) has no row. Colours are the screen's RGB, chosen
# so that every two types stand apart by colour alone, for normal vision and under the three
# simulated dichromacies, and every block stands apart from the ground, the grass and the fire
# gate, both as authored and as the sun lights them, whether the numbers are read as the
# screen's values or as linear light (tools/test_palette.py). A row
# unlocks once the level counter is above its level. Ice and Poison come early enough that the
# generator always finds as many types as it deals cards (4 from level index 3, 5 from 7).
MONSTERS = [
    Monster("Fire", (0.85, 0.22, 0.06), "F",
            [("BlockFireGate", "Normal", ["gate"]), ("BlockFireSmallLeft", "SmallLeft", ["trees"])], None, 4),
    Monster("Earth", (0.52, 0.19, 0.16), "E",
            [("BlockEarthHill", "Hill", ["creature"]), ("BlockEarth", "Normal", ["trees"])], None, 11),
    Monster("Water", (0.09, 0.14, 0.63), "W",
            [("BlockWaterBigRight", "BigRight", []), ("BlockWaterZCurve", "ZCurve", ["trees"])], None, 15),
    Monster("Ice", (0.19, 0.69, 0.97), "I",
            [("BlockIce", "Normal", ["sparkle"]), ("BlockIceSmallRight", "SmallRight", [])], 2, 19),
    Monster("Poison", (0.63, 0.99, 0.56), "P",
            [("BlockPoisonUpAndDown", "UpAndDown", []), ("BlockPoison", "Normal", ["creature"])], 6, 23),
    Monster("Void", (0.64, 0.15, 0.62), "V",
            [("BlockVoidBigLeft", "BigLeft", []), ("BlockVoid", "Normal", ["sparkle"])], 9, 27),
    Monster("Ghost", (0.68, 0.04, 1.00), "G",
            [("BlockGhost", "Normal", ["creature"]), ("BlockGhostZCurve", "ZCurve", [])], 13, 29),
    Monster("Flying", (0.88, 0.80, 0.16), "A",
            [("BlockFlyingUpAndDown", "UpAndDown", []), ("BlockFlyingSmallLeft", "SmallLeft", ["trees"])], 17, None),
    Monster("Stairs", (1.00, 0.34, 0.67), "S",
            [("BlockStairsHill", "Hill", []), ("BlockStairs", "Normal", ["trees"])], 21, None),
    Monster("Spider", (0.09, 0.14, 0.31), "X",
            [("BlockSpider", "Normal", ["creature"]), ("BlockSpiderBigRight", "BigRight", [])], 25, None),
]

# Block types whose own reaction replaces the sad emoji on a mismatch, in the order the player's
# reaction list holds them.
REACTIONS = ["Ghost", "Void", "Poison", "Ice", "Spider"]


def unlock_rows(monsters):
    return [(m.name, m.unlock, False) for m in monsters if m.unlock is not None] + \
        [(m.name, m.second_form, True) for m in monsters if m.second_form is not None]


TYPES = [m.name for m in MONSTERS]
COLOR = {m.name: m.color for m in MONSTERS}
SYMBOL = {m.name: m.symbol for m in MONSTERS}
FORMS = {m.name: 1 if m.second_form is None else 2 for m in MONSTERS}
# Block templates in table order: (template name, monster type, shape, extras).
BLOCKS = [(block, m.name, shape, extras) for m in MONSTERS for block, shape, extras in m.blocks]
DEFAULTS = [m.name for m in MONSTERS if m.unlock is None]
# The unlock table without its default rows, ascending by level: (type, level, is a bonus row).
UNLOCKS = sorted(unlock_rows(MONSTERS), key=lambda row: row[1])

# The enum's neutral entry: a block type only, so it has no row in the table.
NEUTRAL_TYPE = "None"
ENUM_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "core", "MonsterTypeList.h")


def enum_entries(text):
    """The (name, value) entries of the MR_MONSTER_TYPES list in a header's text, in order."""
    match = re.search(r"^#define MR_MONSTER_TYPES\(X\)((?:.*\\\n)*.*)$", text, re.MULTILINE)
    if not match:
        return []
    return [(name, int(value)) for name, value in re.findall(r"X\(\s*(\w+)\s*,\s*(-?\d+)\s*\)", match.group(1))]


def table_problems(entries, monsters=MONSTERS, reactions=REACTIONS):
    """Why a monster table disagrees with the enum's entries or with itself; empty when it is sound."""
    if not entries:
        return ["no MR_MONSTER_TYPES list found"]
    problems = []
    names = [name for name, _ in entries]
    values = [value for _, value in entries]
    for label, items in (("name", names), ("value", values)):
        doubles = sorted({str(x) for x in items if items.count(x) > 1})
        if doubles:
            problems.append("the enum repeats the %s %s" % (label, ", ".join(doubles)))
    if NEUTRAL_TYPE not in names:
        problems.append("the enum has no %s entry" % NEUTRAL_TYPE)
    expected = [name for name in names if name != NEUTRAL_TYPE]
    table = [m.name for m in monsters]
    if table != expected:
        problems.append("the tools' monster table lists %s but the enum, without %s, lists %s"
                        % (", ".join(table), NEUTRAL_TYPE, ", ".join(expected)))
    levels = [level for _, level, _ in unlock_rows(monsters)]
    if len(set(levels)) != len(levels):
        problems.append("two unlock-table rows share a level")
    symbols = [m.symbol for m in monsters]
    for m in monsters:
        if m.symbol not in STROKES:
            problems.append("%s's symbol %s has no strokes in content_png" % (m.name, m.symbol))
        if symbols.count(m.symbol) > 1:
            problems.append("%s shares its symbol %s" % (m.name, m.symbol))
        if m.second_form is not None and m.unlock is not None and m.second_form <= m.unlock:
            problems.append("%s's second form unlocks before its first" % m.name)
    for name in reactions:
        if name not in table:
            problems.append("the reaction of %s names no type of the table" % name)
    return problems


def check_table(header=ENUM_HEADER):
    with open(header, encoding="utf-8") as f:
        return table_problems(enum_entries(f.read()))
