#pragma once
// Turns a transform's local rotation with the normalised quaternion interpolation.
#include "library/core/actions/TurnOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

/// The start is the local Euler angles turned back into a rotation; writes the local rotation.
struct LocalRotationAccess {
  static Quaternion Read(const Transform& t) { return Quaternion::Euler(t.localEulerAngles()); }
  static void Write(Transform& t, Quaternion q) { t.SetLocalRotation(q); }
};

/// With `isAdd` the end is `_endValue` * start: turning about the parent's axes.
class LocalRotation : public TurnOperationBase<LocalRotationAccess> {
 public:
  /// (_target, _endValue, _duration, _delay, _easingMethod, _onComplete, isAdd)
  using TurnOperationBase::TurnOperationBase;
};

}  // namespace OrvaneLibrary::Core::Actions
