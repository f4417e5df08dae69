/*
 * Stateless steps for a gradient material: choose the shader name, place the colour keys, create
 * the material over a shader passed in, and fill its properties.
 */
#include "library/core/GradientMaterial.h"

#include "platform/core/Log.h"

namespace OrvaneLibrary::Core::GradientMaterial {

const char* ShaderName(int32_t gradientType) {
  switch (gradientType) {
    case 0: return Shader::kLinearAlphaGradient;
    case 1: return Shader::kLinearGradient;
    case 2: return Shader::kRadialAlphaGradient;
    default: return "";
  }
}

// With n = 5, key 1 sits at 1 / 4 = 0.25 and key 4 at 1. The float casts matter: integer division
// would give 0 for each key but the last.
float ColorAnchor(int32_t k, int32_t n) { return n > 1 ? float(k) / float(n - 1) : 0.0f; }

void WriteProperties(Material& material, std::vector<Color> colors, std::vector<float> colorAnchors,
                     const std::vector<float>& alphas, const std::vector<float>& alphaAnchors) {
  // Counted before `colors` is moved from, since its size cannot be relied on afterwards.
  const auto colorCount = int32_t(colors.size());
  material.SetColorArray("_Colors", std::move(colors));
  material.SetFloatArray("_ColorAnchors", std::move(colorAnchors));
  material.SetFloatArray("_Alphas", alphas);
  material.SetFloatArray("_AlphaAnchors", alphaAnchors);
  material.SetInt("_ColorCount", colorCount);
  material.SetInt("_AlphaCount", int32_t(alphas.size()));
}

std::unique_ptr<Material> Create(Shader* shader) {
  if (!shader) {
    Log::Error("Le shader du dégradé est introuvable : le matériau n'est pas créé");
    return nullptr;
  }
  return std::make_unique<Material>(shader);
}

}  // namespace OrvaneLibrary::Core::GradientMaterial
