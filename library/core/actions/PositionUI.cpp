#include "library/core/actions/PositionUI.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

PositionUI::PositionUI(RectTransform* _target, Vector2 _endValue, float _duration, float _delay,
                       EaseMethod _easingMethod, Callback _onComplete, bool isAdd)
    : duration(_duration), delay(_delay), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_startValue = _target ? _target->anchoredPosition : Vector2{};
  endValue = isAdd ? m_startValue + _endValue : _endValue;
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine PositionUI::Execute() {
  auto self = SharedSelf<PositionUI>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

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
