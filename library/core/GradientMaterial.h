#pragma once
// Shared steps of the two gradient operations: the shader chosen by gradient type, the fixed
// alpha ramp, the colour anchors and the six material properties the gradient shaders read.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "library/core/Gradient.h"
#include "platform/graphics/Material.h"

namespace OrvaneLibrary::Core::GradientMaterial {

/// The alpha ramp every gradient material gets, whatever the gradient's own alpha keys.
inline constexpr std::array<float, 5> kAlphaAnchors{0.0f, 0.3f, 0.5f, 0.7f, 1.0f};
inline constexpr std::array<float, 5> kAlphas{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

/// The shader name of type value 0, 1 or 2; the empty name for any other value.
const char* ShaderName(int32_t gradientType);

/// Key `k` of `n` sits at k / (n - 1): evenly spaced from 0 to 1 whatever the keys' own
/// times. A lone key sits at 0 rather than at 0 / 0.
float ColorAnchor(int32_t k, int32_t n);

/// Writes "_Colors", "_ColorAnchors", "_Alphas", "_AlphaAnchors", "_ColorCount", "_AlphaCount".
void WriteProperties(Material& material, std::vector<Color> colors, std::vector<float> colorAnchors,
                     const std::vector<float>& alphas, const std::vector<float>& alphaAnchors);

/// A new material over `shader`; null (after the error line) when there is no shader.
std::unique_ptr<Material> Create(Shader* shader);

}  // namespace OrvaneLibrary::Core::GradientMaterial
