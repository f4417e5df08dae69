#pragma once
// A marker of an effect that belongs to one monster's terrain, read by content tools, never
// by the race.
#include "platform/core/Component.h"

class MonsterSpecificTerrainVFX : public Component {
  MR_OBJECT(MonsterSpecificTerrainVFX, Component)
};
