#pragma once
// Turns a transform about its screen (z) axis; meant for interface elements.
#include "library/core/actions/TurnOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

/// The start is the local rotation as it stands; writes the local rotation.
struct ScreenRotationAccess {
  static Quaternion Read(const Transform& t) { return t.localRotation(); }
  static void Write(Transform& t, Quaternion q) { t.SetLocalRotation(q); }
};

class RotationUI : public TurnOperationBase<ScreenRotationAccess> {
 public:
  /// With r the turn by `_endValue` degrees about z: the end is r, or r * start when `isAdd`.
  RotationUI(Transform* _target, float _endValue, float _duration, float _delay, EaseMethod _easingMethod,
             Callback _onComplete, bool isAdd)
      : TurnOperationBase(_target, Quaternion::Euler(0.0f, 0.0f, _endValue), _duration, _delay,
                          std::move(_easingMethod), std::move(_onComplete), isAdd) {}
};

}  // namespace OrvaneLibrary::Core::Actions
