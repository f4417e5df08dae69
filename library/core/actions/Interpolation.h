#pragma once
// A free float interpolation that reports each value to a callback.
#include <functional>

#include "library/core/TimedOperation.h"

namespace OrvaneLibrary::Core::Actions {

/// Each step reports start + (end - start) * weight, the eased weight clamped to [0, 1]. The
/// finish reports nothing more: it only runs the completion callbacks, so the last reported
/// value is the end value only when the ease reaches at least 1 on the last step.
class Interpolation : public TimedOperation<float> {
 public:
  using ValueCallback = std::function<void(float)>;

  Interpolation(float _startValue, float _endValue, float _duration, float _delay, ValueCallback _callback,
                EaseMethod _easingMethod, Callback _onComplete);

  Routine Execute() override;

  /// Receives every interpolated value; an empty one ends the routine with an error at its
  /// first interpolating step.
  ValueCallback callback;

  /// Reports the value at eased weight `e`; false (after the error line) without a callback.
  bool StepTo(float e);
  bool Finish() { return true; }
};

}  // namespace OrvaneLibrary::Core::Actions
