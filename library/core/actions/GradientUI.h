#pragma once
// Builds a gradient material one colour key per frame and gives it to an interface image or a
// scene sprite. Nothing is interpolated: the element gets the whole material at the end.
#include <cstdint>
#include <memory>
#include <vector>

#include "library/core/Gradient.h"
#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/graphics/Material.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRenderer.h"

namespace OrvaneLibrary::Core::Actions {

/// After `delay` seconds of scaled time, one frame per colour key, then the material is
/// assigned (kept alive by the element's scene object) and the callbacks run. Exactly one
/// of `target` and `target2` is set.
class GradientUI : public OrvaneOperation, public IOrvaneOperation {
 public:
  enum class GradientType : int32_t { LinearAlpha = 0, Linear = 1, RadialAlpha = 2 };

  GradientUI(Image* _target, Gradient _gradient, GradientType gradientType, float _delay, Callback _onComplete);
  GradientUI(SpriteRenderer* _target, Gradient _gradient, GradientType gradientType, float _delay,
             Callback _onComplete);

  Routine Execute() override;

  std::vector<Callback> OnComplete;
  Image* target() const { return m_target.Get(); }
  SpriteRenderer* target2() const { return m_target2.Get(); }
  /// Read key by key while the routine runs, so a key added meanwhile is still taken.
  Gradient gradient;
  Handle<Shader> shader;
  std::vector<float> alphaAnchors;
  std::vector<float> alphas;
  float delay;

 private:
  GradientUI(Gradient _gradient, GradientType gradientType, float _delay, Callback _onComplete);
  static Routine Run(std::shared_ptr<GradientUI> op);
  /// False (after the error line) when the element is gone.
  bool Assign(std::unique_ptr<Material> material);

  Handle<Image> m_target;
  Handle<SpriteRenderer> m_target2;
};

}  // namespace OrvaneLibrary::Core::Actions
