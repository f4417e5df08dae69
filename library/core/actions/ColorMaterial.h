#pragma once
// Fades the main colour ("_Color") of a mesh renderer's own material instance.
#include "library/core/TimedOperation.h"
#include "platform/graphics/Material.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// The eased weight is clamped to [0, 1]; all four channels move alike.
class ColorMaterial : public TimedOperation<Color> {
 public:
  /// `_target` must carry a mesh renderer (the facade checks). Its own material instance is
  /// made on this access and becomes `target`, so objects sharing the original keep their
  /// colour. The start is that material's colour.
  ColorMaterial(Transform* _target, Color _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                Callback _onComplete);

  Routine Execute() override;

  Material* target() const { return m_target.Get(); }

  bool StepTo(float e);
  bool Finish();

 private:
  Handle<Material> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
