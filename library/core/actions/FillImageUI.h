#pragma once
// Animates an interface image's fill amount.
#include "library/core/TimedOperation.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace OrvaneLibrary::Core::Actions {

/// Runs from `_startValue` whatever the image's present fill; the eased weight is clamped to
/// [0, 1] (and the image keeps its fill within [0, 1] itself).
class FillImageUI : public TimedOperation<float> {
 public:
  FillImageUI(Image* _target, float _startValue, float _endValue, float _duration, float _delay,
              EaseMethod _easingMethod, Callback _onComplete);

  Routine Execute() override;

  Image* target() const { return m_target.Get(); }

  bool StepTo(float e);
  bool Finish();

 private:
  Handle<Image> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
