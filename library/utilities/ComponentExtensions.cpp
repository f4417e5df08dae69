/*
 * Delays a call by running one timed wait as a routine on `me`.
 */
#include "library/utilities/ComponentExtensions.h"

#include "platform/core/Log.h"

RoutineHandle ComponentExtensions::Invoke(Behaviour& me, std::function<void()> theDelegate, float time) {
  return me.StartRoutine(ExecuteAfterTime(std::move(theDelegate), time));
}

// The action is taken by value so that the coroutine frame owns it during the wait.
Routine ComponentExtensions::ExecuteAfterTime(std::function<void()> theDelegate, float delay) {
  co_await Seconds(delay);
  if (!theDelegate) {
    Log::Error("ComponentExtensions.Invoke: no action to call");
    co_return;
  }
  theDelegate();
}
