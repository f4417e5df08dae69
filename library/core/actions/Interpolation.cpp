#include "library/core/actions/Interpolation.h"

#include "library/core/OperationLife.h"
#include "platform/core/Log.h"

namespace OrvaneLibrary::Core::Actions {

Interpolation::Interpolation(float _startValue, float _endValue, float _duration, float _delay, ValueCallback _callback,
                             EaseMethod _easingMethod, Callback _onComplete)
    : callback(std::move(_callback)),
      endValue(_endValue),
      duration(_duration),
      delay(_delay),
      m_startValue(_startValue) {
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine Interpolation::Execute() {
  auto self = SharedSelf<Interpolation>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool Interpolation::StepTo(float e) {
  if (!callback) {
    Log::Error("L'interpolation n'a pas de callback");
    return false;
  }
  callback(Mathf::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
