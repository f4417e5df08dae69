#include "game/race/MonsterSpecificTerrainVFX.h"

MR_REGISTER(MonsterSpecificTerrainVFX);
