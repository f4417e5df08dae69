#pragma once
// The monster and terrain kinds: the terrain of a block, the form of a racer, the buttons of the
// switch panel and the rows of the unlock table. Values are stored in authored data.
#include <cstdint>

#include "platform/core/Reflect.h"

enum class MonsterType : int32_t {
  Fire = 0,
  Earth = 1,
  Water = 2,
  Ice = 3,
  Poison = 4,
  Void = 5,
  None = 6,  ///< a neutral block: every racer runs at the level's basic speed on it
  Ghost = 7,
  Flying = 8,
  Stairs = 9,
  Spider = 10,
};

MR_ENUM_NAMES(MonsterType, {"Fire", 0}, {"Earth", 1}, {"Water", 2}, {"Ice", 3}, {"Poison", 4}, {"Void", 5},
              {"None", 6}, {"Ghost", 7}, {"Flying", 8}, {"Stairs", 9}, {"Spider", 10})
