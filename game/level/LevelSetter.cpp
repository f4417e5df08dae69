#include "game/level/LevelSetter.h"

MR_REGISTER(LevelSetter);
