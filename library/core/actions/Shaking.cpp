/*
 * Shakes a transform about its own axes by a swing built from an axis vector and an intensity
 * vector. The constructor prepares the rest rotation and first goal, and Execute gives the object
 * to the shake run.
 */
#include "library/core/actions/Shaking.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

Shaking::Shaking(Transform* _target, Vector3 _axes, Vector3 _intensity, int32_t _nbrShaking, float _duration,
                 float _delay, EaseMethod _easingMethod, Callback _onComplete)
    : nbrShaking(_nbrShaking), duration(_duration), delay(_delay), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->localRotation() : Quaternion::Identity();
  // Axes act as per-axis factors: (0, 0, 1) with intensity (10, 20, 30) swings by 30 degrees about
  // z only.
  move1Shake = Quaternion::Euler(_axes.x * _intensity.x, _axes.y * _intensity.y, _axes.z * _intensity.z);
  endValue = m_startValue * move1Shake;
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine Shaking::Execute() {
  auto self = SharedSelf<Shaking>();
  if (!self) return {};
  return OperationLife::RunShake(std::move(self), easeMethod());
}

bool Shaking::ReadRotation(Quaternion& out) const {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  out = t->localRotation();
  return true;
}

bool Shaking::WriteRotation(Quaternion rotation) {
  // The target is looked up again at each write, since it may vanish between swings.
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalRotation(rotation);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
