#include "platform/ui/SpriteRenderer.h"

MR_REGISTER(SpriteRenderer);
