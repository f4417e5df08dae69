#include "platform/ui/Sprite.h"
