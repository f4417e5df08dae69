#pragma once
// Scales a transform's local scale.
#include "library/core/TimedOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is clamped to [0, 1].
class Scale : public TimedOperation<Vector3> {
 public:
  /// The start is the target's local scale.
  Scale(Transform* _target, Vector3 _endValue, float _duration, float _delay, EaseMethod _easingMethod,
        Callback _onComplete);

  Routine Execute() override;

  Transform* target() const { return m_target.Get(); }

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e);
  /// The exact end write; false when the target is gone.
  bool Finish();

 private:
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
