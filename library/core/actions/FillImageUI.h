#pragma once
// Animates an interface image's fill amount.
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace OrvaneLibrary::Core::Actions {

/// Runs from `_startValue` whatever the image's present fill; the eased weight is clamped to
/// [0, 1] (and the image keeps its fill within [0, 1] itself).
class FillImageUI : public OrvaneOperation, public IOrvaneOperation {
 public:
  FillImageUI(Image* _target, float _startValue, float _endValue, float _duration, float _delay,
              EaseMethod _easingMethod, Callback _onComplete);

  Routine Execute() override;

  float startValue() const { return m_startValue; }
  void SetStartValue(float value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Image* target() const { return m_target.Get(); }
  float endValue;
  float duration;
  float delay;

  bool StepTo(float e);
  bool Finish();

 private:
  float m_startValue;
  Handle<Image> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
