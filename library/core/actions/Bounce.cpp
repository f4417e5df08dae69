/*
 * Scales a transform through two consecutive legs inside one coroutine, easing each leg from its
 * own zero. Execute hands Run a shared reference, so the operation stays alive across the waits.
 * Every scale goes through Write, and a false result ends the routine at once, without the
 * completion callbacks.
 */
#include "library/core/actions/Bounce.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

using namespace OperationLife;

Bounce::Bounce(Transform* _target, Vector3 _value1, Vector3 _value2, float _duration1, float _duration2, float _delay,
               EaseMethod _easingMethod, Callback _onComplete, bool isFrom0)
    : value1(_value1), value2(_value2), duration1(_duration1), duration2(_duration2), delay(_delay), m_target(_target) {
  if (!_target) ReportMissingTarget();
  m_startValue = (isFrom0 || !_target) ? Vector3::Zero() : _target->localScale();
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine Bounce::Execute() {
  auto self = SharedSelf<Bounce>();
  if (!self) return {};
  return Run(std::move(self), easeMethod());
}

Routine Bounce::Run(std::shared_ptr<Bounce> op, const EaseMethod& ease) {
  float t = 0.0f;
  if (op->delay > 0.0f) co_await Seconds(op->delay);
  while (t < 1.0f) {
    // Time is added before the write, so the first step already moves: with duration1 0.5 and a
    // frame time of 0.1, the first t is 0.2.
    t += FrameTime() / op->duration1;
    if (!op->Write(Vector3::LerpUnclamped(op->m_startValue, op->value1, Clamp01(EasedWeight(ease, t))))) co_return;
    co_await NextFrame();
  }
  if (!op->Write(op->value1)) co_return;
  // Whatever t gained beyond 1 in the first leg is dropped here, not carried into the second.
  t = 0.0f;
  while (t < 1.0f) {
    t += FrameTime() / op->duration2;
    if (!op->Write(Vector3::LerpUnclamped(op->value1, op->value2, Clamp01(EasedWeight(ease, t))))) co_return;
    co_await NextFrame();
  }
  if (!op->Write(op->value2)) co_return;
  InvokeAll(op->OnComplete);
}

bool Bounce::Write(Vector3 scale) {
  Transform* t = LiveTarget(m_target);
  if (!t) return false;
  t->SetLocalScale(scale);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
