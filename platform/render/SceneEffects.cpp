// What the scene shows beyond its meshes: particle effects as camera-facing squares (showing
// their picture where they have one), and the run cycle of animated models as a bob and squash
// of their meshes. Both are drawn from the components' state alone; no transform is written.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/graphics/Effects.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Mat4.h"
#include "platform/render/UiRenderer.h"

namespace {
constexpr float kStridesPerSecond = 1.6f;  // at "Run" 1 and controller speed 1
constexpr float kBobHeight = 0.12f;        // metres at "Run" 1, times the mesh's height scale
constexpr float kSquash = 0.06f;
constexpr int kMaxBillboards = 256;

float Hash(uint32_t i, uint32_t salt) {
  uint32_t h = i * 2654435761u ^ salt * 2246822519u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return float(h & 0xFFFFFF) / float(0x1000000);
}
}  // namespace

void GlRenderer::AdvanceRunCycles(Engine& engine) {
  // Two maps swapped each frame, so a warm frame allocates nothing but new controllers' nodes.
  std::unordered_map<const AnimationController*, float>& next = nextPhase_;
  next.clear();
  const float dt = engine.deltaTime();
  for (AnimationController* c : engine.FindObjectsOfType<AnimationController>()) {
    if (!c->isActiveAndEnabled()) continue;
    float phase = 0;
    if (auto it = runPhase_.find(c); it != runPhase_.end()) phase = it->second;
    const float run = std::max(0.0f, c->GetFloat("Run"));
    phase += dt * run * c->speed * kStridesPerSecond * 2 * Mathf::PI;
    next[c] = std::fmod(phase, 2 * Mathf::PI);
  }
  std::swap(runPhase_, next);
}

Mat4 GlRenderer::ModelOf(const MeshRenderer& r, const AnimationController* c, bool& bobbing) const {
  const Transform& t = r.transform();
  Vector3 position = t.position(), scale = t.lossyScale();
  bobbing = false;
  if (c && c->drawsRunCycle) {
    auto it = runPhase_.find(c);
    const float run = std::clamp(c->GetFloat("Run"), 0.0f, 1.5f);
    if (it != runPhase_.end() && run > 0) {
      const float phase = it->second;
      position.y += kBobHeight * run * std::abs(std::sin(phase)) * scale.y;
      const float squash = kSquash * run * std::cos(2 * phase);
      scale = {scale.x * (1 - squash / 2), scale.y * (1 + squash), scale.z * (1 - squash / 2)};
      bobbing = true;
    }
  }
  return Mat4::TRS(position, t.rotation(), scale);
}

void GlRenderer::CollectDrawn(Engine& engine) {
  drawn_.clear();
  controllers_.clear();
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    Drawn& d = drawn_.emplace_back();
    d.renderer = r;
    d.firstController = uint32_t(controllers_.size());
    for (const Transform* t = &r->transform(); t; t = t->parent())
      for (const auto& c : t->sceneObject().Components())
        if (auto* a = dynamic_cast<const AnimationController*>(c.get())) {
          controllers_.push_back(a);
          break;  // the object's first, as a component lookup finds it
        }
    d.controllers = uint32_t(controllers_.size()) - d.firstController;
    d.stamp = ~uint64_t(0);
  }
  drawnVersion_ = engine.sceneVersion();
}

void GlRenderer::DrawParticles(Engine& engine, const Camera& camera, const Mat4& viewProj) {
  std::vector<ParticleEffect*>& effects = effects_;
  effects.clear();
  for (ParticleEffect* p : engine.FindObjectsOfType<ParticleEffect>())
    if (p->isActiveAndEnabled() && p->particleCount() > 0) effects.push_back(p);
  if (effects.empty()) return;
  const float tanHalf = std::tan(camera.fieldOfViewFor(float(frameW_) / float(frameH_)) * Mathf::Deg2Rad / 2);
  const float now = float(engine.time());
  ui_->Begin(frameW_, frameH_);
  for (const ParticleEffect* p : effects) {
    const Vector3 origin = p->transform().position();
    const float life = std::max(p->startLifetime, 0.05f);
    const int n = std::min(p->particleCount(), kMaxBillboards);
    ui_->SetQuadTexture(p->texture);
    for (int i = 0; i < n; ++i) {
      // Each square drifts up and out from the effect over its lifetime, then starts again.
      const float age = std::fmod(now / life + Hash(uint32_t(i), 1), 1.0f);
      const float angle = Hash(uint32_t(i), 2) * 2 * Mathf::PI, spread = 0.3f + Hash(uint32_t(i), 3);
      const float reach = p->startSize * age;
      const Vector3 at{origin.x + std::cos(angle) * spread * reach, origin.y + reach * 1.5f,
                       origin.z + std::sin(angle) * spread * reach};
      const Vector4 clip = viewProj * Vector4{at.x, at.y, at.z, 1};
      if (clip.w <= camera.nearClipPlane) continue;
      const float px = (clip.x / clip.w + 1) * 0.5f * float(frameW_),
                  py = (clip.y / clip.w + 1) * 0.5f * float(frameH_);
      const float half = float(frameH_) * p->startSize * 0.15f * (1 - 0.5f * age) / (2 * clip.w * tanHalf);
      Color c = p->startColor;
      c.a *= 1 - age;
      if (grey_ > 0) c = Greyed(c, grey_);
      ui_->DrawSolid(
          {Vector2{px - half, py - half}, {px - half, py + half}, {px + half, py + half}, {px + half, py - half}}, c);
    }
  }
  ui_->End();
}
