#pragma once
// The monster types with their stored values, written once: the MonsterType enum and the pool
// groups (ePoolItem) are both made from this list, and the content tools refuse a monster table
// (tools/content_monsters.py) that lists other types or another order. Values are stored in
// authored data, so a new type takes the next free value and no value ever changes. None is the
// neutral block, where every racer runs at the level's basic speed; it has no racer form and no
// row in the tools' table.
#define MR_MONSTER_TYPES(X) \
  X(Fire, 0)                \
  X(Earth, 1)               \
  X(Water, 2)               \
  X(Ice, 3)                 \
  X(Poison, 4)              \
  X(Void, 5)                \
  X(None, 6)                \
  X(Ghost, 7)               \
  X(Flying, 8)              \
  X(Stairs, 9)              \
  X(Spider, 10)
