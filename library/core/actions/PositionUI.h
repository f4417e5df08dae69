#pragma once
// Moves an interface element's anchored position.
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is clamped to [0, 1], so the element never passes either end.
class PositionUI : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// The start is the target's anchored position; the end is `_endValue`, or start +
  /// `_endValue` when `isAdd`.
  PositionUI(RectTransform* _target, Vector2 _endValue, float _duration, float _delay, EaseMethod _easingMethod,
             Callback _onComplete, bool isAdd);

  Routine Execute() override;

  Vector2 startValue() const { return m_startValue; }
  void SetStartValue(Vector2 value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  RectTransform* target() const { return m_target.Get(); }
  Vector2 endValue;
  float duration;
  float delay;

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e);
  /// The exact end write; false when the target is gone.
  bool Finish();

 private:
  Vector2 m_startValue;
  Handle<RectTransform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
