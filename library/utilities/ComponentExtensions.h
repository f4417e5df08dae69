#pragma once
// A delayed call run as a routine of the component, so it is dropped (without calling) when
// the component is destroyed, its object deactivated or its routines stopped.
#include <functional>

#include "platform/core/Component.h"

class ComponentExtensions {
 public:
  ComponentExtensions() = delete;
  /// Calls `theDelegate` once after `time` seconds of scaled time; never within this call, also
  /// when `time` is 0. A missing action is reported when the wait ends.
  static RoutineHandle Invoke(Behaviour& me, std::function<void()> theDelegate, float time = 0.0f);
  /// The routine Invoke starts.
  static Routine ExecuteAfterTime(std::function<void()> theDelegate, float delay);
};
