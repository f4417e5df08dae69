// Facade entries for scales, bounces, shakes and free values.
#include "library/core/OrvaneTools.h"
#include "library/core/OrvaneToolsStart.h"
#include "library/core/actions/Bounce.h"
#include "library/core/actions/Interpolation.h"
#include "library/core/actions/Scale.h"
#include "library/core/actions/Shaking.h"
#include "library/core/actions/ShakingUI.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Core {

using namespace FacadeSteps;

namespace {

/// Not zero: a zero scale makes the transform singular.
constexpr Vector3 kVanishedScale{0.001f, 0.001f, 0.001f};

// Common path of the scale entries. A null `startValue` keeps the start the operation read from
// the target; otherwise the pointed-to value replaces it. `afterComplete` is a second callback for
// the facade's own use.
RoutineHandle StartScale(Transform* target, const Vector3* startValue, Vector3 endValue, float duration, float delay,
                         OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete,
                         OrvaneTools::Callback afterComplete = nullptr) {
  // Refused before anything is built: the caller gets an empty handle and neither callback is run.
  if (!Accept(target, {duration})) return {};
  auto op = std::make_shared<Actions::Scale>(target, endValue, duration, delay, std::move(ease), std::move(onComplete));
  // Added behind the caller's callback, because InvokeAll goes in list order and the caller's code
  // should still find the object as the animation left it.
  if (afterComplete) op->OnComplete.push_back(std::move(afterComplete));
  return StartFrom(op, startValue);
}

/// `value2` empty means back to the current scale.
RoutineHandle StartBounce(Transform* target, Vector3 value1, const Vector3* value2, float duration1, float duration2,
                          float delay, OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete, bool isFrom0,
                          bool activate) {
  // Both legs are checked, and before `target` is dereferenced for its current scale.
  if (!Accept(target, {duration1, duration2})) return {};
  // Copied at the call, before the routine can write to the target. A scale changed by other code
  // during `delay` therefore does not alter where the second leg ends.
  Vector3 second = value2 ? *value2 : target->localScale();
  auto op = std::make_shared<Actions::Bounce>(target, value1, second, duration1, duration2, delay, std::move(ease),
                                              std::move(onComplete), isFrom0);
  // Done at the call and not after `delay`, so the object is already active during the wait and
  // when the first step writes.
  if (activate && !target->sceneObject().activeSelf()) target->sceneObject().SetActive(true);
  return Start(op);
}

// Common path of the two Shaking overloads, which differ only in how they give the intensity.
RoutineHandle StartShake(Transform* target, Vector3 axes, Vector3 intensity, int32_t nbrOfShake, float duration,
                         float delay, OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete) {
  // OperationLife::RunShake divides the duration by the count, so the count must be at least 1.
  // For 2 s and 4 shakes a full swing lasts 0.5 s: a first half swing of 0.25 s, three full ones,
  // and a return of 0.25 s make up the 2 s.
  if (!AcceptShake(target, duration, nbrOfShake)) return {};
  return Start(std::make_shared<Actions::Shaking>(target, axes, intensity, nbrOfShake, duration, delay, std::move(ease),
                                                  std::move(onComplete)));
}

}  // namespace

RoutineHandle OrvaneTools::Scale(Transform* target, Vector3 endValue, float duration, float delay,
                                 EaseMethod _easeMethod, Callback onComplete) {
  return StartScale(target, nullptr, endValue, duration, delay, std::move(_easeMethod), std::move(onComplete));
}

RoutineHandle OrvaneTools::Scale(Transform* target, Vector3 startValue, Vector3 endValue, float duration, float delay,
                                 EaseMethod _easeMethod, Callback onComplete) {
  // The address is that of a by-value parameter, so it must be used before this call returns and
  // not be kept by the operation.
  return StartScale(target, &startValue, endValue, duration, delay, std::move(_easeMethod), std::move(onComplete));
}

RoutineHandle OrvaneTools::ScaleMultiply(Transform* target, float multiplier, float duration, float delay,
                                         EaseMethod _easeMethod, Callback onComplete) {
  // Checked here as well as in StartScale, because the target's scale is read while the arguments
  // are being built, before StartScale could refuse a null target.
  if (!Accept(target, {duration})) return {};
  // A current scale of (2, 1, 1) with multiplier 1.5 ends at (3, 1.5, 1.5). The product is fixed
  // now, whatever happens to the scale during `delay`.
  return StartScale(target, nullptr, target->localScale() * multiplier, duration, delay, std::move(_easeMethod),
                    std::move(onComplete));
}

RoutineHandle OrvaneTools::ScaleTo0(Transform* target, float duration, float delay, bool disableObject,
                                    EaseMethod _easeMethod, Callback onComplete) {
  Callback disable;
  // The null test is needed because sceneObject() is called before StartScale checks the target; a
  // null target passes on with an empty `disable` and is refused there.
  if (disableObject && target) {
    // Captures a Handle and not a raw pointer, since the object may be destroyed before
    // completion; Get then gives null and the deactivation is skipped.
    disable = [object = Handle<SceneObject>(&target->sceneObject())] {
      if (SceneObject* o = object.Get()) o->SetActive(false);
    };
  }
  // An empty `disable` adds no second callback. Nothing here restores the scale, so an object
  // activated again later is still at 0.001 until someone sets it.
  return StartScale(target, nullptr, kVanishedScale, duration, delay, std::move(_easeMethod), std::move(onComplete),
                    std::move(disable));
}

RoutineHandle OrvaneTools::Bounce(Transform* target, Vector3 value1, float duration1, float duration2, float delay,
                                  EaseMethod _easeMethod, Callback onComplete) {
  // The null second value makes StartBounce settle on the current scale. The two trailing flags
  // are `isFrom0` and `activate`.
  return StartBounce(target, value1, nullptr, duration1, duration2, delay, std::move(_easeMethod),
                     std::move(onComplete), false, false);
}

RoutineHandle OrvaneTools::Bounce(Transform* target, Vector3 value1, Vector3 value2, float duration1, float duration2,
                                  float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartBounce(target, value1, &value2, duration1, duration2, delay, std::move(_easeMethod),
                     std::move(onComplete), false, false);
}

RoutineHandle OrvaneTools::BounceFrom0(Transform* target, Vector3 value1, float duration1, float duration2, float delay,
                                       EaseMethod _easeMethod, Callback onComplete) {
  // The first flag makes the bounce start from zero, the second activates an inactive object
  // before the start.
  return StartBounce(target, value1, nullptr, duration1, duration2, delay, std::move(_easeMethod),
                     std::move(onComplete), true, true);
}

RoutineHandle OrvaneTools::BounceFrom0(Transform* target, Vector3 value1, Vector3 value2, float duration1,
                                       float duration2, float delay, EaseMethod _easeMethod, Callback onComplete) {
  // `value2` need not be the scale the target had, so this overload can leave it at a new size.
  return StartBounce(target, value1, &value2, duration1, duration2, delay, std::move(_easeMethod),
                     std::move(onComplete), true, true);
}

namespace {
// Turns multipliers into absolute scales for StartBounce; a null `multiplier2` means settling on
// the current scale.
RoutineHandle StartBounceMultiply(Transform* target, float multiplier1, const float* multiplier2, float duration1,
                                  float duration2, float delay, OrvaneTools::EaseMethod ease,
                                  OrvaneTools::Callback onComplete, bool isFrom0) {
  // Must precede the read of the scale below. StartBounce checks again for the entries that call
  // it directly.
  if (!Accept(target, {duration1, duration2})) return {};
  // The current scale is read once, at the call.
  Vector3 current = target->localScale();
  // Both multipliers apply to the scale read above, not one to the other's result: from 2 on an
  // axis, 1.2 and 0.5 give legs ending at 2.4 and then 1.
  Vector3 value2 = multiplier2 ? current * *multiplier2 : current;
  return StartBounce(target, current * multiplier1, &value2, duration1, duration2, delay, std::move(ease),
                     std::move(onComplete), isFrom0, false);
}
}  // namespace

// A call such as (target, 1.2f, 0.1f, 0.2f, 0.5f) does not land here with a delay of 0.5: it picks
// the overload with multipliers 1.2 and 0.1 and durations 0.2 and 0.5.
RoutineHandle OrvaneTools::BounceMultiply(Transform* target, float multiplier1, float duration1, float duration2,
                                          EaseMethod _easeMethod, Callback onComplete) {
  return StartBounceMultiply(target, multiplier1, nullptr, duration1, duration2, 0.0f, std::move(_easeMethod),
                             std::move(onComplete), false);
}

// `_easeMethod` has no default in this overload. With one, a call giving four numbers would be
// ambiguous with the two-multiplier overload.
RoutineHandle OrvaneTools::BounceMultiply(Transform* target, float multiplier1, float duration1, float duration2,
                                          float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartBounceMultiply(target, multiplier1, nullptr, duration1, duration2, delay, std::move(_easeMethod),
                             std::move(onComplete), false);
}

RoutineHandle OrvaneTools::BounceMultiply(Transform* target, float multiplier1, float multiplier2, float duration1,
                                          float duration2, float delay, EaseMethod _easeMethod, Callback onComplete) {
  // A `multiplier2` of 1 gives the same bounce as leaving it out.
  return StartBounceMultiply(target, multiplier1, &multiplier2, duration1, duration2, delay, std::move(_easeMethod),
                             std::move(onComplete), false);
}

RoutineHandle OrvaneTools::BounceMultiplyFrom0(Transform* target, float multiplier1, float duration1, float duration2,
                                               EaseMethod _easeMethod, Callback onComplete) {
  // Differs from BounceMultiply only in the last flag, which makes the first leg start from zero.
  return StartBounceMultiply(target, multiplier1, nullptr, duration1, duration2, 0.0f, std::move(_easeMethod),
                             std::move(onComplete), true);
}

RoutineHandle OrvaneTools::BounceMultiplyFrom0(Transform* target, float multiplier1, float duration1, float duration2,
                                               float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartBounceMultiply(target, multiplier1, nullptr, duration1, duration2, delay, std::move(_easeMethod),
                             std::move(onComplete), true);
}

RoutineHandle OrvaneTools::BounceMultiplyFrom0(Transform* target, float multiplier1, float multiplier2, float duration1,
                                               float duration2, float delay, EaseMethod _easeMethod,
                                               Callback onComplete) {
  // From a current scale of 2 on an axis, multipliers 1.5 and 0.5 go from 0 to 3, then to 1.
  return StartBounceMultiply(target, multiplier1, &multiplier2, duration1, duration2, delay, std::move(_easeMethod),
                             std::move(onComplete), true);
}

RoutineHandle OrvaneTools::Shaking(Transform* target, Vector3 axes, float intensity, int32_t nbrOfShake,
                                   float totalDuration, float delay, EaseMethod _easeMethod, Callback onComplete) {
  // A single intensity of 10 is passed on as (10, 10, 10); `axes` goes through unchanged.
  return StartShake(target, axes, {intensity, intensity, intensity}, nbrOfShake, totalDuration, delay,
                    std::move(_easeMethod), std::move(onComplete));
}

RoutineHandle OrvaneTools::Shaking(Transform* target, Vector3 axes, Vector3 intensity, int32_t nbrOfShake,
                                   float totalDuration, float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartShake(target, axes, intensity, nbrOfShake, totalDuration, delay, std::move(_easeMethod),
                    std::move(onComplete));
}

RoutineHandle OrvaneTools::ShakingUI(Transform* target, float intensity, int32_t nbrOfShake, float totalDuration,
                                     float delay, EaseMethod _easeMethod, Callback onComplete) {
  // Does not go through StartShake, which builds a different operation, but applies the same check
  // to target, duration and count.
  if (!AcceptShake(target, totalDuration, nbrOfShake)) return {};
  return Start(std::make_shared<Actions::ShakingUI>(target, intensity, nbrOfShake, totalDuration, delay,
                                                    std::move(_easeMethod), std::move(onComplete)));
}

RoutineHandle OrvaneTools::Interp(std::function<void(float)> callBack, float startValue, float endValue, float duration,
                                  float delay, EaseMethod _easeMethod, Callback onComplete) {
  // There is no target to check, only the duration. In OperationLife::RunTimed a duration of -2 s
  // with 0.02 s frames would move t by -0.01 a step, away from 1. Zero is accepted: a positive
  // frame time over 0 makes t infinite, so the loop ends after one step.
  if (duration < 0.0f) {
    OperationLife::ReportNegativeDuration();
    return {};
  }
  // Without a delay, `callBack` is called before this returns, so it must be ready to run before
  // the caller holds the handle.
  return Start(std::make_shared<Actions::Interpolation>(startValue, endValue, duration, delay, std::move(callBack),
                                                        std::move(_easeMethod), std::move(onComplete)));
}

}  // namespace OrvaneLibrary::Core
