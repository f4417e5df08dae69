#pragma once
// Turns a transform's world rotation with the normalised quaternion interpolation.
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is capped at 1; the interpolation itself clamps it to [0, 1].
class Rotation : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// The start is the target's world Euler angles turned back into a rotation; the end is
  /// `_endValue`, or `_endValue` * start (turning about the world axes) when `isAdd`.
  Rotation(Transform* _target, Quaternion _endValue, float _duration, float _delay, EaseMethod _easingMethod,
           Callback _onComplete, bool isAdd);

  Routine Execute() override;

  Quaternion startValue() const { return m_startValue; }
  void SetStartValue(Quaternion value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Transform* target() const { return m_target.Get(); }
  Quaternion endValue;
  float duration;
  float delay;

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e);
  /// The exact end write; false when the target is gone.
  bool Finish();

 private:
  Quaternion m_startValue;
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
