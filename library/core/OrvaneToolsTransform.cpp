// Facade entries for positions and rotations.
#include "library/core/OrvaneTools.h"
#include "library/core/OrvaneToolsStart.h"
#include "library/core/actions/LocalPosition.h"
#include "library/core/actions/LocalRotation.h"
#include "library/core/actions/Position.h"
#include "library/core/actions/Rotation.h"

namespace OrvaneLibrary::Core {

using namespace FacadeSteps;

namespace {

// Common path of the position entries, with `Move` as the operation class to build. A refused call
// gives back an empty handle and drops `onComplete` without calling it. With a null `startValue`
// the operation keeps the start it has from the target; `isAdd` is handed on to the operation
// unread.
template <class Move>
RoutineHandle StartMove(Transform* target, const Vector3* startValue, Vector3 endValue, float duration, float delay,
                        OrvaneTools::Curve curve, OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete,
                        bool isAdd) {
  // Only the duration is checked: 0 passes, -0.5 is refused, and `delay` goes on to the operation
  // as given.
  if (!Accept(target, {duration})) return {};
  // The curve, ease and callback are moved into the operation, so these parameters must not be
  // read after this line.
  auto op = std::make_shared<Move>(target, endValue, duration, delay, std::move(curve), std::move(ease),
                                   std::move(onComplete), isAdd);
  // The start value has to be in place before the routine starts, because its first step already
  // runs inside this call.
  return StartFrom(op, startValue);
}

// Rotation counterpart of StartMove, without a curve. Callers give Euler angles while the
// operation works on quaternions, so both ends are converted here.
template <class Turn>
RoutineHandle StartTurn(Transform* target, const Vector3* startAngles, Vector3 endAngles, float duration, float delay,
                        OrvaneTools::EaseMethod ease, OrvaneTools::Callback onComplete, bool isAdd) {
  if (!Accept(target, {duration})) return {};
  // A quaternion holds an orientation and no number of turns, so end angles that differ by full
  // turns lead to the same end orientation.
  auto op = std::make_shared<Turn>(target, Quaternion::Euler(endAngles), duration, delay, std::move(ease),
                                   std::move(onComplete), isAdd);
  // StartFrom passes its value on unconverted, so the start is set by hand here, and before Start
  // for the same reason as in StartMove.
  if (startAngles) op->SetStartValue(Quaternion::Euler(*startAngles));
  return Start(op);
}

}  // namespace

RoutineHandle OrvaneTools::LocalPosition(Transform* target, Vector3 endValue, float duration, float delay,
                                         Curve _bezierCurve, EaseMethod _easeMethod, Callback onComplete) {
  return StartMove<Actions::LocalPosition>(target, nullptr, endValue, duration, delay, std::move(_bezierCurve),
                                           std::move(_easeMethod), std::move(onComplete), false);
}

// Passes the address of its own parameter, which is good only until this call returns; StartFrom
// reads it before the routine starts.
RoutineHandle OrvaneTools::LocalPosition(Transform* target, Vector3 startValue, Vector3 endValue, float duration,
                                         float delay, Curve _bezierCurve, EaseMethod _easeMethod, Callback onComplete) {
  return StartMove<Actions::LocalPosition>(target, &startValue, endValue, duration, delay, std::move(_bezierCurve),
                                           std::move(_easeMethod), std::move(onComplete), false);
}

// Takes no explicit start: the add entries pass null, so the operation's own start value stays in
// force.
RoutineHandle OrvaneTools::LocalPositionAdd(Transform* target, Vector3 endValue, float duration, float delay,
                                            Curve _bezierCurve, EaseMethod _easeMethod, Callback onComplete) {
  return StartMove<Actions::LocalPosition>(target, nullptr, endValue, duration, delay, std::move(_bezierCurve),
                                           std::move(_easeMethod), std::move(onComplete), true);
}

RoutineHandle OrvaneTools::Position(Transform* target, Vector3 endValue, float duration, float delay,
                                    Curve _bezierCurve, EaseMethod _easeMethod, Callback onComplete) {
  return StartMove<Actions::Position>(target, nullptr, endValue, duration, delay, std::move(_bezierCurve),
                                      std::move(_easeMethod), std::move(onComplete), false);
}

// The given start replaces the one taken from the target; the end value is passed on with `isAdd`
// false, as in the overload without a start.
RoutineHandle OrvaneTools::Position(Transform* target, Vector3 startValue, Vector3 endValue, float duration,
                                    float delay, Curve _bezierCurve, EaseMethod _easeMethod, Callback onComplete) {
  return StartMove<Actions::Position>(target, &startValue, endValue, duration, delay, std::move(_bezierCurve),
                                      std::move(_easeMethod), std::move(onComplete), false);
}

RoutineHandle OrvaneTools::PositionAdd(Transform* target, Vector3 endValue, float duration, float delay,
                                       Curve _bezierCurve, EaseMethod _easeMethod, Callback onComplete) {
  return StartMove<Actions::Position>(target, nullptr, endValue, duration, delay, std::move(_bezierCurve),
                                      std::move(_easeMethod), std::move(onComplete), true);
}

// Angles go in as a Vector3 and are turned into a quaternion by StartTurn, so a refused call does
// no conversion.
RoutineHandle OrvaneTools::LocalEuler(Transform* target, Vector3 endValue, float duration, float delay,
                                      EaseMethod _easeMethod, Callback onComplete) {
  return StartTurn<Actions::LocalRotation>(target, nullptr, endValue, duration, delay, std::move(_easeMethod),
                                           std::move(onComplete), false);
}

RoutineHandle OrvaneTools::LocalEuler(Transform* target, Vector3 startValue, Vector3 endValue, float duration,
                                      float delay, EaseMethod _easeMethod, Callback onComplete) {
  return StartTurn<Actions::LocalRotation>(target, &startValue, endValue, duration, delay, std::move(_easeMethod),
                                           std::move(onComplete), false);
}

// The added angles reach the operation as one quaternion, not as three separate angle offsets.
RoutineHandle OrvaneTools::LocalEulerAdd(Transform* target, Vector3 endValue, float duration, float delay,
                                         EaseMethod _easeMethod, Callback onComplete) {
  return StartTurn<Actions::LocalRotation>(target, nullptr, endValue, duration, delay, std::move(_easeMethod),
                                           std::move(onComplete), true);
}

RoutineHandle OrvaneTools::Euler(Transform* target, Vector3 endValue, float duration, float delay,
                                 EaseMethod _easeMethod, Callback onComplete) {
  return StartTurn<Actions::Rotation>(target, nullptr, endValue, duration, delay, std::move(_easeMethod),
                                      std::move(onComplete), false);
}

// Both ends are converted separately, so the operation receives two orientations and not the angle
// difference between them.
RoutineHandle OrvaneTools::Euler(Transform* target, Vector3 startValue, Vector3 endValue, float duration, float delay,
                                 EaseMethod _easeMethod, Callback onComplete) {
  return StartTurn<Actions::Rotation>(target, &startValue, endValue, duration, delay, std::move(_easeMethod),
                                      std::move(onComplete), false);
}

RoutineHandle OrvaneTools::EulerAdd(Transform* target, Vector3 endValue, float duration, float delay,
                                    EaseMethod _easeMethod, Callback onComplete) {
  return StartTurn<Actions::Rotation>(target, nullptr, endValue, duration, delay, std::move(_easeMethod),
                                      std::move(onComplete), true);
}

}  // namespace OrvaneLibrary::Core
