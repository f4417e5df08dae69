#include "game/race/PlayerBehavior.h"

MR_REGISTER(PlayerBehavior);
