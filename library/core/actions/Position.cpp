/*
 * Moves a transform in world space, straight or curved, from the position it held at construction.
 * Execute passes a shared reference to the timed routine, which calls StepTo for each eased weight
 * and Finish at the end; a lost target makes either return false.
 */
#include "library/core/actions/Position.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

using MathTools::BezierCurve;

Position::Position(Transform* _target, Vector3 _endValue, float _duration, float _delay,
                   std::optional<BezierCurve> _bezierCurve, EaseMethod _easingMethod, Callback _onComplete, bool isAdd)
    : duration(_duration), delay(_delay), bezierCurve(std::move(_bezierCurve)), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->position() : Vector3::Zero();
  // The end is settled here, so a later SetStartValue changes the path but not the destination,
  // even with isAdd.
  endValue = isAdd ? _endValue + m_startValue : _endValue;
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine Position::Execute() {
  auto self = SharedSelf<Position>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool Position::StepTo(float e) {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  if (bezierCurve) {
    const BezierCurve& c = *bezierCurve;
    t->SetPosition(
        BezierCurve::QuadraticBezierCurves(m_startValue, m_startValue + c.p0(), m_startValue + c.p1(), endValue, e));
  } else {
    t->SetPosition(Vector3::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  }
  return true;
}

bool Position::Finish() {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  // Needed after a curved move above all: a last weight of 1.1 leaves the transform beyond the end
  // until this write.
  t->SetPosition(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
