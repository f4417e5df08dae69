#include "game/race/MonsterModelObject.h"

MR_REGISTER(MonsterModelObject);
