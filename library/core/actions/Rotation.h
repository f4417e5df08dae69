#pragma once
// Turns a transform's world rotation with the normalised quaternion interpolation.
#include "library/core/actions/TurnOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

/// The start is the world Euler angles turned back into a rotation; writes the world rotation.
struct WorldRotationAccess {
  static Quaternion Read(const Transform& t) { return Quaternion::Euler(t.eulerAngles()); }
  static void Write(Transform& t, Quaternion q) { t.SetRotation(q); }
};

/// With `isAdd` the end is `_endValue` * start: turning about the world axes.
class Rotation : public TurnOperationBase<WorldRotationAccess> {
 public:
  /// (_target, _endValue, _duration, _delay, _easingMethod, _onComplete, isAdd)
  using TurnOperationBase::TurnOperationBase;
};

}  // namespace OrvaneLibrary::Core::Actions
