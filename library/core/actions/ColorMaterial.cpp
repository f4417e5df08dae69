#include "library/core/actions/ColorMaterial.h"

#include "library/core/OperationLife.h"
#include "platform/core/Log.h"
#include "platform/core/Rendering.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Core::Actions {

ColorMaterial::ColorMaterial(Transform* _target, Color _endValue, float _duration, float _delay,
                             EaseMethod _easingMethod, Callback _onComplete)
    : endValue(_endValue), duration(_duration), delay(_delay) {
  MeshRenderer* renderer = _target ? _target->sceneObject().GetComponent<MeshRenderer>() : nullptr;
  if (!_target) OperationLife::ReportMissingTarget();
  Material* material = renderer ? renderer->material() : nullptr;
  m_target = material;
  m_startValue = material ? material->color() : Color::White();
  SetEaseMethod(std::move(_easingMethod));
  if (_onComplete) OnComplete.push_back(std::move(_onComplete));
}

Routine ColorMaterial::Execute() {
  auto self = SharedSelf<ColorMaterial>();
  if (!self) return {};
  return OperationLife::RunTimed(std::move(self), easeMethod());
}

bool ColorMaterial::StepTo(float e) {
  Material* m = OperationLife::LiveTarget(m_target);
  if (!m) return false;
  m->SetColor(Color::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  return true;
}

bool ColorMaterial::Finish() {
  Material* m = OperationLife::LiveTarget(m_target);
  if (!m) return false;
  m->SetColor(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
