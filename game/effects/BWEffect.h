#pragma once
// An after-render step on the game camera that drains colour as the game slows down: the blend
// is 1 - time scale, held to [0, 0.5], drawn through the grayscale shader's "_bwBlend". At
// blend 0 the image passes through untouched and no shader property is written. With motion
// reduced (Juice::MotionAllowed) the blend is ReducedStrength of that: a softer grey.
#include <memory>

#include "platform/core/Component.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Rendering.h"

class BWEffect : public Behaviour {
  MR_OBJECT(BWEffect, Behaviour)
 public:
  static constexpr float kMaxBlend = 0.5f;
  static constexpr const char* kBlendProperty = "_bwBlend";

  /// Overwritten every frame from the time scale.
  float intensity = 0.0f;
  /// The share of the blend drawn while motion is reduced.
  float ReducedStrength = 0.4f;
  /// Made from m_Shader on enable.
  std::unique_ptr<Material> material;
  Handle<Shader> m_Shader;

  static void Reflect(Reflector& r);
  /// The blend for a time scale.
  static float BlendFor(float timeScale);
  /// The blend drawn now for a time scale: BlendFor, softened while motion is reduced.
  float BlendNow(float timeScale) const;

  void OnEnable() override;
  void OnFrame() override;
  void OnImageRendered(RenderImage& source, RenderImage& destination) override;
};
