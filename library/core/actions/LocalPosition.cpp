/*
 * Moves a transform in its parent's space, straight or along a Bezier curve. The constructor
 * samples the start and fixes the end; the shared timed routine then calls StepTo with eased
 * weights and Finish for the closing write. Both resolve the target handle again on each call.
 */
#include "library/core/actions/LocalPosition.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

using MathTools::BezierCurve;

LocalPosition::LocalPosition(Transform* _target, Vector3 _endValue, float _duration, float _delay,
                             std::optional<BezierCurve> _bezierCurve, EaseMethod _easingMethod, Callback _onComplete,
                             bool isAdd)
    : duration(_duration), delay(_delay), bezierCurve(std::move(_bezierCurve)), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->localPosition() : Vector3::Zero();
  // The start must be read before this line: with isAdd, a start of (1, 0, 0) and an _endValue of
  // (2, 0, 0) end at (3, 0, 0).
  endValue = isAdd ? _endValue + m_startValue : _endValue;
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine LocalPosition::Execute() {
  auto self = SharedSelf<LocalPosition>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool LocalPosition::StepTo(float e) {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  if (bezierCurve) {
    const BezierCurve& c = *bezierCurve;
    // p0 and p1 are offsets from the start, while the end is absolute: a start of (1, 0, 0) and a
    // p0 of (0, 2, 0) put the first control point at (1, 2, 0).
    t->SetLocalPosition(BezierCurve::QuadraticBezierCurves(m_startValue, m_startValue + c.p0(), m_startValue + c.p1(),
                                                           endValue, OperationLife::CapAt1(e)));
  } else {
    t->SetLocalPosition(Vector3::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  }
  return true;
}

bool LocalPosition::Finish() {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalPosition(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
