/*
 * Resizes a transform from its local scale at construction to a given end scale, with StepTo for
 * the eased steps and Finish for the exact end.
 */
#include "library/core/actions/Scale.h"

namespace OrvaneLibrary::Core::Actions {

Scale::Scale(Transform* _target, Vector3 _endValue, float _duration, float _delay, EaseMethod _easingMethod,
             Callback _onComplete)
    : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)), m_target(_target) {
  endValue = _endValue;
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->localScale() : Vector3::One();
}

Routine Scale::Execute() { return RunTimedAs<Scale>(); }

bool Scale::StepTo(float e) {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  // The interpolation does not limit its weight, so the clamp does: from 1 to 2, a weight of 1.1
  // gives 2, not 2.1.
  t->SetLocalScale(Vector3::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  return true;
}

bool Scale::Finish() {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalScale(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
