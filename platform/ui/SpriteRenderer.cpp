#include "platform/ui/SpriteRenderer.h"
