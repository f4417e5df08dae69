/*
 * Turns a transform's local rotation towards an angle about z. The constructor fixes both ends,
 * StepTo blends from the stored start rather than from the last frame, and Finish writes the end
 * without blending.
 */
#include "library/core/actions/RotationUI.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

RotationUI::RotationUI(Transform* _target, float _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                       Callback _onComplete, bool isAdd)
    : duration(_duration), delay(_delay), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->localRotation() : Quaternion::Identity();
  const Quaternion r = Quaternion::Euler(0.0f, 0.0f, _endValue);
  // From a start of 30 degrees about z, an `_endValue` of 90 ends at 120 with `isAdd` and at 90
  // without.
  endValue = isAdd ? r * m_startValue : r;
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine RotationUI::Execute() {
  auto self = SharedSelf<RotationUI>();
  // Without a shared owner there is nothing to keep the object alive, so an empty routine is
  // returned.
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool RotationUI::StepTo(float e) {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalRotation(Quaternion::Lerp(m_startValue, endValue, OperationLife::CapAt1(e)));
  return true;
}

bool RotationUI::Finish() {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalRotation(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
