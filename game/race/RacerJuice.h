#pragma once
// What a switch looks like on the player's racer, beyond the model swap: the new figure
// squashes and stretches (its RunMotion) and a puff in the new type's colour bursts at it.
// Looks only: nothing here touches the racer's follower, speed or colliders. With motion
// reduced the squash stays off but the puff plays: it tells the new type by its colour, small,
// short and at the racer, while nothing else on the screen moves with it.
#include "game/race/MonsterCollections.h"
#include "platform/core/Component.h"

class RacerJuice : public Behaviour {
  MR_OBJECT(RacerJuice, Behaviour)
 public:
  /// Per monster type, the puff played at a switch to it; a type without one gets no puff.
  MonsterVFX m_SwitchPuffs;
  /// From the shown figure's position to where the puff bursts.
  Vector3 m_PuffOffset{0, 0.6f, 0};

  static void Reflect(Reflector& r);

  /// Called by the racer once it shows `i_Model`, the figure of `i_Type`.
  void OnSwitch(SceneObject* i_Model, ::MonsterType i_Type);
};
