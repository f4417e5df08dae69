#pragma once
// Builds a gradient material at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "library/core/Gradient.h"
#include "library/core/IOrvaneOperation.h"
#include "platform/graphics/Material.h"
#include "platform/core/Object.h"

namespace OrvaneLibrary::Core::Actions {

class GradientCreator : public IOrvaneOperation {
 public:
  enum class GradientType : int32_t { LinearAlpha = 0, Linear = 1, RadialAlpha = 2 };

  /// Finds the shader of `gradientType` now; a type outside the three finds none.
  GradientCreator(Gradient _gradient, GradientType gradientType);

  /// A routine that waits one frame and does nothing else.
  Routine Execute() override;
  /// The material over `shader` with the gradient's colours evenly anchored and the fixed
  /// alpha ramp; owned by the caller. Null (after an error line) when there is no shader.
  std::unique_ptr<Material> ExecuteReturn();

  Gradient gradient;
  Handle<Shader> shader;
  std::vector<float> alphaAnchors;
  std::vector<float> alphas;
};

}  // namespace OrvaneLibrary::Core::Actions
