#include "game/race/ScaleOnEnable.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"

void ScaleOnEnable::Reflect(Reflector& r) {
  r.Field("m_MaxScale", &ScaleOnEnable::m_MaxScale, FieldFlags::Authored)
      .Field("m_ScaleDuration", &ScaleOnEnable::m_ScaleDuration, FieldFlags::Authored);
}

void ScaleOnEnable::ScaleAnimation() {
  Transform* self = &transform();
  Tweens::Kill(self);
  self->SetLocalScale(m_MaxScale);
  // Without a duration there is nothing to animate; the object simply rests at its scale.
  if (m_ScaleDuration <= 0.0f) return;
  Tweens::PunchScale(self, m_MaxScale * kPunchFactor, m_ScaleDuration, kVibrato, kElasticity);
}
