#include "library/core/actions/FillImageUI.h"

#include "library/core/OperationLife.h"

namespace OrvaneLibrary::Core::Actions {

FillImageUI::FillImageUI(Image* _target, float _startValue, float _endValue, float _duration, float _delay,
                         EaseMethod _easingMethod, Callback _onComplete)
    : endValue(_endValue), duration(_duration), delay(_delay), m_startValue(_startValue), m_target(_target) {
  if (!_target) OperationLife::ReportMissingTarget();
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine FillImageUI::Execute() {
  auto self = SharedSelf<FillImageUI>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool FillImageUI::StepTo(float e) {
  Image* image = OperationLife::LiveTarget(m_target);
  if (!image) return false;
  image->SetFillAmount(Mathf::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  return true;
}

bool FillImageUI::Finish() {
  Image* image = OperationLife::LiveTarget(m_target);
  if (!image) return false;
  image->SetFillAmount(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
