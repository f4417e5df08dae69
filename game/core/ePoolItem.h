#pragma once
// Pool groups: the monster type names one value higher, with Item first and the finish line last.
#include <cstdint>

#include "game/core/MonsterTypeList.h"
#include "platform/core/Reflect.h"

#define MR_POOL_ITEM_VALUE(Name, Value) Name = (Value) + 1,
enum class ePoolItem : int32_t { Item = 0, MR_MONSTER_TYPES(MR_POOL_ITEM_VALUE) FinishLine };
#undef MR_POOL_ITEM_VALUE

#define MR_POOL_ITEM_NAME(Name, Value) {#Name, (Value) + 1},
MR_ENUM_NAMES(ePoolItem, {"Item", 0}, MR_MONSTER_TYPES(MR_POOL_ITEM_NAME){"FinishLine", int32_t(ePoolItem::FinishLine)})
#undef MR_POOL_ITEM_NAME
