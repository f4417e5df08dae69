#include "game/race/EnemyBehavior.h"

MR_REGISTER(EnemyBehavior);
