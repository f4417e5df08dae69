#pragma once
// The fields and the routine start that every single-value operation shares.
#include <utility>
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OperationLife.h"
#include "library/core/OrvaneOperation.h"

namespace OrvaneLibrary::Core {

/// Start and end values of type `Value`, timing and completion callbacks. The derived class
/// reads its start from its target and sets `endValue` in its own constructor.
template <class Value>
class TimedOperation : public OrvaneOperation, public IOrvaneOperation {
 public:
  Value startValue() const { return m_startValue; }
  void SetStartValue(Value value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Value endValue{};
  float duration;
  float delay;

 protected:
  /// An empty ease is the linear one; `_onComplete` may be empty.
  TimedOperation(float _duration, float _delay, EaseMethod _easingMethod, Callback _onComplete)
      : duration(_duration), delay(_delay) {
    SetEaseMethod(std::move(_easingMethod));
    if (_onComplete) OnComplete.push_back(std::move(_onComplete));
  }

  /// The single-leg routine over this operation as its class `Self`, which provides StepTo
  /// and Finish; empty when nothing owns the operation.
  template <class Self>
  Routine RunTimedAs() {
    auto self = SharedSelf<Self>();
    if (!self) return {};
    return OperationLife::RunTimed(std::move(self), easeMethod());
  }

  Value m_startValue{};
};

}  // namespace OrvaneLibrary::Core
