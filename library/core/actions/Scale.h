#pragma once
// Scales a transform's local scale.
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is clamped to [0, 1].
class Scale : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// The start is the target's local scale.
  Scale(Transform* _target, Vector3 _endValue, float _duration, float _delay, EaseMethod _easingMethod,
        Callback _onComplete);

  Routine Execute() override;

  Vector3 startValue() const { return m_startValue; }
  void SetStartValue(Vector3 value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Transform* target() const { return m_target.Get(); }
  Vector3 endValue;
  float duration;
  float delay;

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e);
  /// The exact end write; false when the target is gone.
  bool Finish();

 private:
  Vector3 m_startValue;
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
