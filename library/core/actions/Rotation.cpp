/*
 * Turns a transform between two world rotations settled in the constructor. Execute passes a
 * shared reference to itself to the timed run, which keeps it alive.
 */
#include "library/core/actions/Rotation.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

Rotation::Rotation(Transform* _target, Quaternion _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                   Callback _onComplete, bool isAdd)
    : duration(_duration), delay(_delay), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? Quaternion::Euler(_target->eulerAngles()) : Quaternion::Identity();
  // The left factor applies last, so `_endValue` turns the already rotated start about the world
  // axes; swapping the factors would turn it about its own.
  endValue = isAdd ? _endValue * m_startValue : _endValue;
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine Rotation::Execute() {
  auto self = SharedSelf<Rotation>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool Rotation::StepTo(float e) {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  // Lerp blends quaternion components, so even steps of `e` do not give exactly even angles.
  t->SetRotation(Quaternion::Lerp(m_startValue, endValue, OperationLife::CapAt1(e)));
  return true;
}

bool Rotation::Finish() {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetRotation(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
