/*
 * Binds the ready-made transform tweens to the current engine's tween engine. Each call passes a
 * matching getter and setter pair, which the engine later calls with the target to read the start
 * value and write each new one.
 */
#include "platform/tween/Tweens.h"
#include "platform/core/Engine.h"

namespace Tweens {

namespace {
// The downcasts are unchecked; they hold because the functions below accept only a Transform as
// target.
Vector3 GetLocalPosition(Object& o) { return static_cast<Transform&>(o).localPosition(); }
void SetLocalPosition(Object& o, Vector3 v) { static_cast<Transform&>(o).SetLocalPosition(v); }
Quaternion GetLocalRotation(Object& o) { return static_cast<Transform&>(o).localRotation(); }
void SetLocalRotation(Object& o, Quaternion q) { static_cast<Transform&>(o).SetLocalRotation(q); }
Vector3 GetLocalScale(Object& o) { return static_cast<Transform&>(o).localScale(); }
void SetLocalScale(Object& o, Vector3 v) { static_cast<Transform&>(o).SetLocalScale(v); }
}  // namespace

TweenEngine& Current() { return Engine::Current().Service<TweenEngine>(); }

Tween LocalMove(Transform* transform, Vector3 end, float duration) {
  return Current().To(transform, GetLocalPosition, SetLocalPosition, end, duration);
}

Tween LocalRotate(Transform* transform, Vector3 endDegrees, float duration) {
  // Whole revolutions vanish in the conversion: 450 degrees about one axis ends at the same
  // rotation as 90.
  return Current().To(transform, GetLocalRotation, SetLocalRotation, Quaternion::Euler(endDegrees), duration);
}

Tween Scale(Transform* transform, Vector3 end, float duration) {
  return Current().To(transform, GetLocalScale, SetLocalScale, end, duration);
}

Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Shares its accessors with Scale, so if both run on one transform, the later-created tween
  // writes last.
  return Current().Punch(transform, GetLocalScale, SetLocalScale, punch, duration, vibrato, elasticity);
}

}  // namespace Tweens
