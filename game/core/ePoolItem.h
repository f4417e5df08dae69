#pragma once
// Pool groups: the monster type names one value higher, with Item first and the finish line last.
#include <cstdint>

#include "platform/core/Reflect.h"

enum class ePoolItem : int32_t {
  Item = 0,
  Fire = 1,
  Earth = 2,
  Water = 3,
  Ice = 4,
  Poison = 5,
  Void = 6,
  None = 7,
  Ghost = 8,
  Flying = 9,
  Stairs = 10,
  Spider = 11,
  FinishLine = 12,
};

MR_ENUM_NAMES(ePoolItem, {"Item", 0}, {"Fire", 1}, {"Earth", 2}, {"Water", 3}, {"Ice", 4}, {"Poison", 5},
              {"Void", 6}, {"None", 7}, {"Ghost", 8}, {"Flying", 9}, {"Stairs", 10}, {"Spider", 11},
              {"FinishLine", 12})
