#include "library/core/actions/Scale.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

Scale::Scale(Transform* _target, Vector3 _endValue, float _duration, float _delay, EaseMethod _easingMethod,
             Callback _onComplete)
    : endValue(_endValue), duration(_duration), delay(_delay), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->localScale() : Vector3::One();
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine Scale::Execute() {
  auto self = SharedSelf<Scale>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool Scale::StepTo(float e) {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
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
