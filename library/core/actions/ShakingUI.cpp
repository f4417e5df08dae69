/*
 * Shakes a transform about z alone, by `_intensity` degrees to a side. The constructor sets up the
 * swing and its first goal, and Execute returns the shake run, or an empty routine when no shared
 * owner exists.
 */
#include "library/core/actions/ShakingUI.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

ShakingUI::ShakingUI(Transform* _target, float _intensity, int32_t _nbrShaking, float _duration, float _delay,
                     EaseMethod _easingMethod, Callback _onComplete)
    : nbrShaking(_nbrShaking), duration(_duration), delay(_delay), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->localRotation() : Quaternion::Identity();
  move1Shake = Quaternion::Euler(0.0f, 0.0f, _intensity);
  // A start of 30 degrees about z and an `_intensity` of 15 make 45 the first goal; the inverse
  // swing from the start would give 15.
  endValue = m_startValue * move1Shake;
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine ShakingUI::Execute() {
  auto self = SharedSelf<ShakingUI>();
  if (!self) return {};
  return OperationLife::RunShake(std::move(self), easeMethod());
}

bool ShakingUI::ReadRotation(Quaternion& out) const {
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  out = t->localRotation();
  return true;
}

bool ShakingUI::WriteRotation(Quaternion rotation) {
  // A missing target is reported as false, so nothing is written.
  Transform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalRotation(rotation);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
