#pragma once
// The player's racer. The level names it; the race behaviour itself (speeds, triggers, forms)
// is not part of this class yet.
#include "platform/core/Component.h"

class PlayerBehavior : public Behaviour {
  MR_OBJECT(PlayerBehavior, Behaviour)
};
