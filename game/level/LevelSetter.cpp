#include "game/level/LevelSetter.h"
