#include "platform/ui/Sprite.h"

MR_REGISTER(Sprite);
