/*
 * Assembles a gradient material over several frames and hands it to an image or a sprite. The
 * public constructors delegate the common fields to the private one, then set the one handle that
 * applies. Execute starts Run, which waits out the delay, creates the material, gathers the keys
 * and writes the properties; Assign then passes the material on before the callbacks run.
 */
#include "library/core/actions/GradientUI.h"

#include "library/core/GradientMaterial.h"
#include "library/core/OperationLife.h"
#include "library/core/OwnedMaterials.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Core::Actions {

GradientUI::GradientUI(Gradient _gradient, GradientType gradientType, float _delay, Callback _onComplete)
    : gradient(std::move(_gradient)),
      shader(Shader::Find(GradientMaterial::ShaderName(int32_t(gradientType)))),
      alphaAnchors(GradientMaterial::kAlphaAnchors.begin(), GradientMaterial::kAlphaAnchors.end()),
      alphas(GradientMaterial::kAlphas.begin(), GradientMaterial::kAlphas.end()),
      delay(_delay) {
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

GradientUI::GradientUI(Image* _target, Gradient _gradient, GradientType gradientType, float _delay,
                       Callback _onComplete)
    : GradientUI(std::move(_gradient), gradientType, _delay, std::move(_onComplete)) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_target = _target;
}

GradientUI::GradientUI(SpriteRenderer* _target, Gradient _gradient, GradientType gradientType, float _delay,
                       Callback _onComplete)
    : GradientUI(std::move(_gradient), gradientType, _delay, std::move(_onComplete)) {
  if (!_target) OperationLife::ReportMissingTarget();
  m_target2 = _target;
}

Routine GradientUI::Execute() {
  auto self = SharedSelf<GradientUI>();
  if (!self) return {};
  return Run(std::move(self));
}

// The shared pointer held by the routine keeps the operation alive across its waits.
Routine GradientUI::Run(std::shared_ptr<GradientUI> op) {
  if (op->delay > 0.0f) co_await Seconds(op->delay);
  std::vector<Color> colors;
  std::vector<float> colorAnchors;
  std::unique_ptr<Material> mat = GradientMaterial::Create(op->shader.Get());
  // Without a material the routine ends before reading a key, and no callback runs.
  if (!mat) co_return;
  int32_t z = 0;
  while (z < int32_t(op->gradient.colorKeys.size())) {
    const auto n = int32_t(op->gradient.colorKeys.size());
    colors.push_back(op->gradient.colorKeys[size_t(z)].color);
    colorAnchors.push_back(GradientMaterial::ColorAnchor(z, n));
    // Each key is followed by a wait, the last included: three keys take three frames, while an
    // empty gradient goes straight on.
    co_await NextFrame();
    ++z;
  }
  GradientMaterial::WriteProperties(*mat, std::move(colors), std::move(colorAnchors), op->alphas, op->alphaAnchors);
  if (!op->Assign(std::move(mat))) co_return;
  OperationLife::InvokeAll(op->OnComplete);
}

bool GradientUI::Assign(std::unique_ptr<Material> material) {
  Behaviour* element = m_target.Get();
  if (!element) element = m_target2.Get();
  if (!element) {
    OperationLife::ReportLostTarget();
    return false;
  }
  // `Keep` takes over ownership first, since the element is given only a plain pointer.
  Material* kept = OwnedMaterials::On(element->sceneObject()).Keep(*element, std::move(material));
  if (Image* image = m_target.Get()) image->material = kept;
  else m_target2.Get()->material = kept;
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
