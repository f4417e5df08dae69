#pragma once
// Fades the colour of one interface image, scene sprite or interface text, alpha included.
#include "library/core/TimedOperation.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRenderer.h"

namespace OrvaneLibrary::Core::Actions {

/// Exactly one of `target`, `target2` and `target3` is set, by the constructor used. The
/// eased weight is clamped to [0, 1]; all four channels move alike.
class ColorImageUI : public TimedOperation<Color> {
 public:
  /// Each starts from the element's current colour.
  ColorImageUI(Image* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
               Callback _onComplete);
  ColorImageUI(SpriteRenderer* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
               Callback _onComplete);
  ColorImageUI(Text* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
               Callback _onComplete);

  Routine Execute() override;

  Image* target() const { return m_target.Get(); }
  SpriteRenderer* target2() const { return m_target2.Get(); }
  Text* target3() const { return m_target3.Get(); }

  bool StepTo(float e);
  bool Finish();

 private:
  ColorImageUI(Color _startValue, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
               Callback _onComplete);
  /// Writes to whichever element was given; false (after the error line) when it is gone.
  bool Write(Color c);

  Handle<Image> m_target;
  Handle<SpriteRenderer> m_target2;
  Handle<Text> m_target3;
};

}  // namespace OrvaneLibrary::Core::Actions
