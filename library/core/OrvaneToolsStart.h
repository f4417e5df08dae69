#pragma once
// Shared steps of the facade entries: checking the arguments and starting on the host.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "library/core/OperationLife.h"
#include "library/core/RoutineHost.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::FacadeSteps {

/// False (after the error line) for a null target or a negative duration.
inline bool Accept(const Transform* target, std::initializer_list<float> durations) {
  if (!target) {
    OperationLife::ReportMissingTarget();
    return false;
  }
  for (float d : durations)
    if (d < 0.0f) {
      OperationLife::ReportNegativeDuration();
      return false;
    }
  return true;
}

/// Gets the host, makes the routine and starts it there (its first step runs in this call).
template <class Op>
RoutineHandle Start(const std::shared_ptr<Op>& op) {
  RoutineHost* host = RoutineHost::Instance();
  return host->StartRoutine(op->Execute());
}

/// Overwrites the start value read from the target when `startValue` is given, then starts.
template <class Op, class Value>
RoutineHandle StartFrom(const std::shared_ptr<Op>& op, const Value* startValue) {
  if (startValue) op->SetStartValue(*startValue);
  return Start(op);
}

/// Accept for a shake, which also needs at least one swing.
inline bool AcceptShake(const Transform* target, float duration, int32_t nbrOfShake) {
  if (!Accept(target, {duration})) return false;
  if (nbrOfShake < 1) {
    OperationLife::ReportBadShakeCount();
    return false;
  }
  return true;
}

}  // namespace OrvaneLibrary::Core::FacadeSteps
