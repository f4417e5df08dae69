/*
 * Gives the scene components their runtime behaviour: picking a camera or light, fitting the view
 * to narrow pictures, filtering a rendered image and resolving a mesh's material. The lookups scan
 * the current engine's objects on each call and return null without an engine. A renderer's own
 * material copy, once made, wins over the shared one.
 */
#include "platform/graphics/Rendering.h"

#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void RenderImage::Resize(int w, int h, Color fill) {
  width = w < 0 ? 0 : w;
  height = h < 0 ? 0 : h;
  pixels.assign(size_t(width) * size_t(height), fill);
}

// ---- Camera ----

float Camera::fieldOfViewFor(float aspect) const {
  // The layout's own shape: phones taller than it keep its width in view.
  constexpr float kNarrowest = 9.0f / 16.0f;
  // Written as a negated test so that a NaN aspect, like zero or a negative one, keeps the
  // authored angle.
  if (!(aspect > 0) || aspect >= kNarrowest) return fieldOfView;
  // Visible width goes with tan(half angle) * aspect, so this ratio holds it constant: 60 degrees
  // at aspect 0.45 gives 0.577 * 1.25 = 0.722, about 71.6 degrees.
  const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f) * kNarrowest / aspect;
  return 2 * std::atan(tanHalf) * Mathf::Rad2Deg;
}

Camera* Camera::main() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : engine->FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Behaviour*> Camera::ImageSteps() const {
  std::vector<Behaviour*> out;
  for (Behaviour* b : sceneObject().GetComponents<Behaviour>())
    if ((b->Type().stepMask & StepMask::ImageRendered) && b->isActiveAndEnabled() && !b->IsDestroyRequested())
      out.push_back(b);
  return out;
}

void Camera::RunImageSteps(RenderImage& image) const {
  RenderImage scratch;
  // The list is built before the first step runs, so a step that disables a later one does not
  // stop it in this pass.
  for (Behaviour* step : ImageSteps()) {
    scratch.Resize(image.width, image.height);
    step->OnImageRendered(image, scratch);
    // A step may resize its output; the next one reads whatever it wrote.
    std::swap(image, scratch);
  }
}

// ---- Light ----

Light* Light::FirstDirectional() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  for (Light* l : engine->FindObjectsOfType<Light>())
    if (l->enabled() && l->type == LightType::Directional) return l;
  return nullptr;
}

// ---- MeshRenderer ----

void MeshRenderer::SetSharedMaterial(Material* m) {
  sharedMaterial_ = m;
  // Frees the old copy, which ends the life of pointers material() returned; its next call copies
  // the new material.
  instance_.reset();
}

Material* MeshRenderer::material() {
  if (!instance_) {
    if (Material* shared = sharedMaterial_.Get()) {
      instance_ = Material::CopyOf(*shared);
      instance_->SetName(shared->Name() + " (Instance)");
    } else {
      instance_ = std::make_unique<Material>(Shader::Find(Shader::kStandard));
    }
  }
  return instance_.get();
}

const Material* MeshRenderer::activeMaterial() const { return instance_ ? instance_.get() : sharedMaterial_.Get(); }

Color MeshRenderer::DrawColor() const {
  const Material* m = activeMaterial();
  return m ? color * m->color() : color;
}
