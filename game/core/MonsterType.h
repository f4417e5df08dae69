#pragma once
// The monster and terrain kinds: the terrain of a block, the form of a racer, the buttons of the
// switch panel and the rows of the unlock table. Values are stored in authored data.
#include <cstdint>

#include "game/core/MonsterTypeList.h"
#include "platform/core/Reflect.h"

#define MR_MONSTER_TYPE_VALUE(Name, Value) Name = Value,
enum class MonsterType : int32_t { MR_MONSTER_TYPES(MR_MONSTER_TYPE_VALUE) };
#undef MR_MONSTER_TYPE_VALUE

#define MR_MONSTER_TYPE_NAME(Name, Value) {#Name, Value},
MR_ENUM_NAMES(MonsterType, MR_MONSTER_TYPES(MR_MONSTER_TYPE_NAME))
#undef MR_MONSTER_TYPE_NAME
