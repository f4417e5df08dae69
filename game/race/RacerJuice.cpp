/*
 * Shows a switch of monster on the figure itself: the shown model's RunMotion squashes it, then
 * the new type's puff is moved to it and restarted.
 */
#include "game/race/RacerJuice.h"

#include "game/effects/RunMotion.h"
#include "platform/core/Transform.h"

void RacerJuice::Reflect(Reflector& r) {
  r.Field("m_SwitchPuffs", &RacerJuice::m_SwitchPuffs).Field("m_PuffOffset", &RacerJuice::m_PuffOffset);
}

void RacerJuice::OnSwitch(SceneObject* i_Model, ::MonsterType i_Type) {
  if (!i_Model) return;
  if (RunMotion* motion = i_Model->GetComponent<RunMotion>()) motion->SquashAndStretch();
  // Both a type without an entry and an empty handle end here without a puff.
  const Handle<ParticleEffect>* puff = m_SwitchPuffs.Find(i_Type);
  ParticleEffect* effect = puff ? puff->Get() : nullptr;
  if (!effect) return;
  effect->transform().SetPosition(i_Model->transform().position() + m_PuffOffset);
  // A switch during the last puff starts a fresh one.
  effect->Stop();
  effect->Play();
}
