/*
 * Feeds eased values to a callback instead of a target object; the shared timed routine calls
 * StepTo, and the callback decides what each number does.
 */
#include "library/core/actions/Interpolation.h"

#include "platform/core/Log.h"

namespace OrvaneLibrary::Core::Actions {

Interpolation::Interpolation(float _startValue, float _endValue, float _duration, float _delay, ValueCallback _callback,
                             EaseMethod _easingMethod, Callback _onComplete)
    : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)),
      callback(std::move(_callback)) {
  m_startValue = _startValue;
  endValue = _endValue;
}

Routine Interpolation::Execute() { return RunTimedAs<Interpolation>(); }

bool Interpolation::StepTo(float e) {
  // Tested at each step, so a callback cleared while the routine runs is caught as well.
  if (!callback) {
    Log::Error("L'interpolation n'a pas de callback");
    return false;
  }
  // From 10 to 20, a weight of 0.25 reports 12.5.
  callback(Mathf::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
