/*
 * Holds the start, the swing and the target access of a shake, while the swinging itself is driven
 * by `OperationLife::RunShake`, which gets this operation and its ease from Execute.
 */
#include "library/core/actions/ShakeOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

ShakeOperationBase::ShakeOperationBase(Transform* _target, Quaternion _move1Shake, int32_t _nbrShaking, float _duration,
                                       float _delay, EaseMethod _easingMethod, Callback _onComplete)
    : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)),
      move1Shake(_move1Shake),
      nbrShaking(_nbrShaking),
      m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->localRotation() : Quaternion::Identity();
  // Needs the start read just above. The swing stands on the right, so it turns about the target's
  // own axes: 30 degrees about z with a 10 degree z swing gives 40.
  endValue = m_startValue * move1Shake;
}

Routine ShakeOperationBase::Execute() {
  auto self = SharedSelf<ShakeOperationBase>();
  if (!self) return {};
  return OperationLife::RunShake(std::move(self), easeMethod());
}

bool ShakeOperationBase::ReadRotation(Quaternion& out) const {
  Transform* t = OperationLife::LiveTarget(m_target);
  // On failure `out` is left as the caller had it.
  if (!t) return false;
  out = t->localRotation();
  return true;
}

bool ShakeOperationBase::WriteRotation(Quaternion rotation) {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalRotation(rotation);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
