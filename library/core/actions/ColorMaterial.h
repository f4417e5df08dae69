#pragma once
// Fades the main colour ("_Color") of a mesh renderer's own material instance.
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Material.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is clamped to [0, 1]; all four channels move alike.
class ColorMaterial : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// `_target` must carry a mesh renderer (the facade checks). Its own material instance is
  /// made on this access and becomes `target`, so objects sharing the original keep their
  /// colour. The start is that material's colour.
  ColorMaterial(Transform* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                Callback _onComplete);

  Routine Execute() override;

  Color startValue() const { return m_startValue; }
  void SetStartValue(Color value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Material* target() const { return m_target.Get(); }
  Color endValue;
  float duration;
  float delay;

  bool StepTo(float e);
  bool Finish();

 private:
  Color m_startValue;
  Handle<Material> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
