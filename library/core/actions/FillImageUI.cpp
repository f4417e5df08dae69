/*
 * Sweeps an image's fill between two values given by the caller. The shared timed routine drives
 * StepTo with eased weights and Finish for the closing write, and both return false when the image
 * is gone.
 */
#include "library/core/actions/FillImageUI.h"

namespace OrvaneLibrary::Core::Actions {

FillImageUI::FillImageUI(Image* _target, float _startValue, float _endValue, float _duration, float _delay,
                         EaseMethod _easingMethod, Callback _onComplete)
    : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)), m_target(_target) {
  m_startValue = _startValue;
  endValue = _endValue;
  if (!_target) OperationLife::ReportMissingTarget();
}

Routine FillImageUI::Execute() { return RunTimedAs<FillImageUI>(); }

bool FillImageUI::StepTo(float e) {
  Image* image = OperationLife::LiveTarget(m_target);
  if (!image) return false;
  // From 0.2 to 0.8, a weight of 0.5 gives 0.5, while an overshooting 1.1 is held at 0.8.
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
