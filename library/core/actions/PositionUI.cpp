/*
 * Slides an interface element between two anchored positions fixed at construction. Execute gives
 * the object to the shared timed run, StepTo blends by the eased weight and Finish lands on the
 * end exactly.
 */
#include "library/core/actions/PositionUI.h"

namespace OrvaneLibrary::Core::Actions {

PositionUI::PositionUI(RectTransform* _target, Vector2 _endValue, float _duration, float _delay,
                       EaseMethod _easingMethod, Callback _onComplete, bool isAdd)
    : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->anchoredPosition : Vector2{};
  // With `isAdd`, a start of (10, 5) and an `_endValue` of (3, 0) end at (13, 5); without it the
  // end is (3, 0).
  endValue = isAdd ? m_startValue + _endValue : _endValue;
}

Routine PositionUI::Execute() { return RunTimedAs<PositionUI>(); }

bool PositionUI::StepTo(float e) {
  RectTransform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  const float w = OperationLife::Clamp01(e);
  t->anchoredPosition = m_startValue + (endValue - m_startValue) * w;
  return true;
}

bool PositionUI::Finish() {
  RectTransform* t = OperationLife::LiveTarget(m_target);
  if (!t) return false;
  t->anchoredPosition = endValue;
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
