#include "game/race/MonsterSpecificTerrainVFX.h"
