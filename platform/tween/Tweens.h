#pragma once
// The calls game code makes to start and stop tweens, on the current engine's tween engine.
//
//   Tweens::Kill(m_Hand);
//   Tweens::LocalMove(m_Hand, pose.Position, pose.TweenDuration);
//   Tweens::Scale(rect, TargetScale, Durration).SetLoops(Loop, LoopType).SetEase(EaseType)
//       .SetDelay(Delay).OnComplete([this] { OnTweenComplete(); });
//
// Other libraries add their own tweens to this namespace on top of `To` and `Punch`. The UI
// toolkit's two, in a header of platform/ui, look like this (the rect transform itself is the
// target, so Kill(rectTransform) also stops its move; the image colour has the image as
// target and is stopped only by Kill(image)):
//
//   namespace Tweens {
//   inline Tween AnchorPos3D(RectTransform* rect, Vector3 end, float duration) {
//     return To(rect, [](Object& o) { return static_cast<RectTransform&>(o).anchoredPosition3D(); },
//               [](Object& o, Vector3 v) { static_cast<RectTransform&>(o).SetAnchoredPosition3D(v); },
//               end, duration);
//   }
//   inline Tween ImageColor(Image* image, Color end, float duration) {
//     return To(image, [](Object& o) { return static_cast<Image&>(o).color(); },
//               [](Object& o, Color c) { static_cast<Image&>(o).SetColor(c); }, end, duration);
//   }
//   }  // namespace Tweens
//
// A missing target logs an error and returns an inactive tween, whose setters do nothing.
#include "platform/core/Transform.h"
#include "platform/tween/TweenEngine.h"

namespace Tweens {

/// The tween engine of the current engine (made on first use).
TweenEngine& Current();

/// Local position to `end` over `duration` seconds.
Tween LocalMove(Transform* transform, Vector3 end, float duration);
/// Local rotation to the Euler angles `endDegrees`, the shortest way (never more than a half
/// turn, never a whole revolution).
Tween LocalRotate(Transform* transform, Vector3 endDegrees, float duration);
/// Local scale to `end`.
Tween Scale(Transform* transform, Vector3 end, float duration);
/// Punches the local scale by up to `punch`; it settles exactly on the scale it started from.
Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

/// Generic tweens of a value reached through a getter and a setter on `target`.
inline Tween To(Object* target, TweenGetter<float> get, TweenSetter<float> set, float end, float duration) {
  return Current().To(target, get, set, end, duration);
}
inline Tween To(Object* target, TweenGetter<Vector3> get, TweenSetter<Vector3> set, Vector3 end, float duration) {
  return Current().To(target, get, set, end, duration);
}
inline Tween To(Object* target, TweenGetter<Color> get, TweenSetter<Color> set, Color end, float duration) {
  return Current().To(target, get, set, end, duration);
}
inline Tween Punch(Object* target, TweenGetter<Vector3> get, TweenSetter<Vector3> set, Vector3 punch, float duration,
                   int vibrato = 10, float elasticity = 1) {
  return Current().Punch(target, get, set, punch, duration, vibrato, elasticity);
}

/// Stops every tween of `target`, leaving the values where they are (with `complete`: at
/// their end values, with completion callbacks). Returns how many were stopped.
inline int Kill(const Object* target, bool complete = false) { return Current().Kill(target, complete); }
inline bool IsTweening(const Object* target) { return Current().IsTweening(target); }

}  // namespace Tweens
