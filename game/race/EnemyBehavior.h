#pragma once
// A computer racer. The level lists them; the race behaviour itself (random monster choice,
// finish handling) is not part of this class yet.
#include "platform/core/Component.h"

class EnemyBehavior : public Behaviour {
  MR_OBJECT(EnemyBehavior, Behaviour)
};
