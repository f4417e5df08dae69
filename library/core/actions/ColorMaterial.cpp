/*
 * Looks up the material once, in the constructor; each step and the final write then go through
 * that stored handle, so a material put on the renderer later is not followed.
 */
#include "library/core/actions/ColorMaterial.h"

#include "platform/core/Log.h"
#include "platform/graphics/Rendering.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Core::Actions {

ColorMaterial::ColorMaterial(Transform* _target, Color _endValue, float _duration, float _delay,
                             EaseMethod _easingMethod, Callback _onComplete)
    : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)) {
  endValue = _endValue;
  MeshRenderer* renderer = _target ? _target->sceneObject().GetComponent<MeshRenderer>() : nullptr;
  if (!_target) OperationLife::ReportMissingTarget();
  Material* material = renderer ? renderer->material() : nullptr;
  m_target = material;
  m_startValue = material ? material->color() : Color::White();
}

Routine ColorMaterial::Execute() { return RunTimedAs<ColorMaterial>(); }

bool ColorMaterial::StepTo(float e) {
  Material* m = OperationLife::LiveTarget(m_target);
  if (!m) return false;
  // The clamp is needed because the interpolation itself is unclamped: an eased weight of 1.2
  // becomes 1 and gives the end colour.
  m->SetColor(Color::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
  return true;
}

bool ColorMaterial::Finish() {
  Material* m = OperationLife::LiveTarget(m_target);
  if (!m) return false;
  // Skips the ease, so the fade lands on the end colour even after a last weight of 0.9.
  m->SetColor(endValue);
  return true;
}

}  // namespace OrvaneLibrary::Core::Actions
