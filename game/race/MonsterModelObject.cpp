#include "game/race/MonsterModelObject.h"
