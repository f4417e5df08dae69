#pragma once
// Moves an interface element's anchored position.
#include "library/core/TimedOperation.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is clamped to [0, 1], so the element never passes either end.
class PositionUI : public TimedOperation<Vector2> {
 public:
  /// The start is the target's anchored position; the end is `_endValue`, or start +
  /// `_endValue` when `isAdd`.
  PositionUI(RectTransform* _target, Vector2 _endValue, float _duration, float _delay, EaseMethod _easingMethod,
             Callback _onComplete, bool isAdd);

  Routine Execute() override;

  RectTransform* target() const { return m_target.Get(); }

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e);
  /// The exact end write; false when the target is gone.
  bool Finish();

 private:
  Handle<RectTransform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
