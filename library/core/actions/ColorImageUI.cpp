#include "library/core/actions/ColorImageUI.h"

namespace OrvaneLibrary::Core::Actions {

namespace {
/// The element's colour, or white after the error line when there is no element.
template <class Element>
Color StartColorOf(const Element* element) {
  if (!element) OperationLife::ReportMissingTarget();
  return element ? element->color : Color::White();
}
}  // namespace

ColorImageUI::ColorImageUI(Color _startValue, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                           Callback _onComplete)
    : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)) {
  m_startValue = _startValue;
  endValue = _endValue;
}

ColorImageUI::ColorImageUI(Image* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                           Callback _onComplete)
    : ColorImageUI(StartColorOf(_target), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
  m_target = _target;
}

ColorImageUI::ColorImageUI(SpriteRenderer* _target, Color _endValue, float _duration, float _delay,
                           EaseMethod _easingMethod, Callback _onComplete)
    : ColorImageUI(StartColorOf(_target), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
  m_target2 = _target;
}

ColorImageUI::ColorImageUI(Text* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                           Callback _onComplete)
    : ColorImageUI(StartColorOf(_target), _endValue, _duration, _delay, std::move(_easingMethod),
                   std::move(_onComplete)) {
  m_target3 = _target;
}

Routine ColorImageUI::Execute() { return RunTimedAs<ColorImageUI>(); }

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
