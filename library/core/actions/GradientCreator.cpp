/*
 * Looks up the shader and copies the alpha ramp at construction, then builds the whole material in
 * one ExecuteReturn call. The public gradient is read during that call, so changes made to it
 * beforehand count.
 */
#include "library/core/actions/GradientCreator.h"

#include "library/core/GradientMaterial.h"

namespace OrvaneLibrary::Core::Actions {

GradientCreator::GradientCreator(Gradient _gradient, GradientType gradientType)
    : gradient(std::move(_gradient)),
      shader(Shader::Find(GradientMaterial::ShaderName(int32_t(gradientType)))),
      alphaAnchors(GradientMaterial::kAlphaAnchors.begin(), GradientMaterial::kAlphaAnchors.end()),
      alphas(GradientMaterial::kAlphas.begin(), GradientMaterial::kAlphas.end()) {}

namespace {
// This free coroutine holds no reference to the operation, so its routine does not depend on the
// operation staying alive.
Routine WaitOneFrame() { co_await NextFrame(); }
}  // namespace

Routine GradientCreator::Execute() { return WaitOneFrame(); }

std::unique_ptr<Material> GradientCreator::ExecuteReturn() {
  auto mat = GradientMaterial::Create(shader.Get());
  if (!mat) return nullptr;
  const auto n = int32_t(gradient.colorKeys.size());
  std::vector<Color> colors;
  std::vector<float> colorAnchors;
  // Only the key's colour is read; its anchor comes from its index and the key count. An empty
  // gradient yields two empty lists.
  for (int32_t k = 0; k < n; ++k) {
    colors.push_back(gradient.colorKeys[size_t(k)].color);
    colorAnchors.push_back(GradientMaterial::ColorAnchor(k, n));
  }
  GradientMaterial::WriteProperties(*mat, std::move(colors), std::move(colorAnchors), alphas, alphaAnchors);
  return mat;
}

}  // namespace OrvaneLibrary::Core::Actions
