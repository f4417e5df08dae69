#include "library/core/actions/ColorImageUI.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

ColorImageUI::ColorImageUI(Color _startValue, Color _endValue, float _duration, float _delay,
                           EaseMethod _easingMethod, Callback _onComplete)
    : endValue(_endValue), duration(_duration), delay(_delay), m_startValue(_startValue) {
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

ColorImageUI::ColorImageUI(Image* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                           Callback _onComplete)
    : ColorImageUI(_target ? _target->color : Color::White(), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_target = _target;
}

ColorImageUI::ColorImageUI(SpriteRenderer* _target, Color _endValue, float _duration, float _delay,
                           EaseMethod _easingMethod, Callback _onComplete)
    : ColorImageUI(_target ? _target->color : Color::White(), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_target2 = _target;
}

ColorImageUI::ColorImageUI(Text* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                           Callback _onComplete)
    : ColorImageUI(_target ? _target->color : Color::White(), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_target3 = _target;
}

Routine ColorImageUI::Execute() {
  auto self = SharedSelf<ColorImageUI>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool ColorImageUI::Write(Color c) {
  // A handle that was set and whose element died reads empty like one never set, so the
  // element is chosen by which handle still resolves; none resolving means it is gone.
  if (Image* image = m_target.Get()) {
    image->color = c;
  } else if (SpriteRenderer* sprite = m_target2.Get()) {
    sprite->color = c;
  } else if (Text* text = m_target3.Get()) {
    text->color = c;
  } else {
    OperationLife::ReportLostTarget();
    return false;
  }
  return true;
}

bool ColorImageUI::StepTo(float e) {
  return Write(Color::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
}

bool ColorImageUI::Finish() { return Write(endValue); }

}  // namespace OrvaneLibrary::Core::Actions
