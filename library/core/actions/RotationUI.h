#pragma once
// Turns a transform about its screen (z) axis; meant for interface elements.
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is capped at 1; the interpolation itself clamps it to [0, 1].
class RotationUI : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// With r the turn by `_endValue` degrees about z: the end is r, or r * start when `isAdd`.
  /// The start is the target's local rotation.
  RotationUI(Transform* _target, float _endValue, float _duration, float _delay, EaseMethod _easingMethod,
             Callback _onComplete, bool isAdd);

  Routine Execute() override;

  Quaternion startValue() const { return m_startValue; }
  void SetStartValue(Quaternion value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Transform* target() const { return m_target.Get(); }
  Quaternion endValue;
  float duration;
  float delay;

  bool StepTo(float e);
  bool Finish();

 private:
  Quaternion m_startValue;
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
