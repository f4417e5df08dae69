/*
 * Turns the global time scale into a grey blend for the camera image. OnEnable makes the material,
 * OnFrame stores the blend in intensity, and OnImageRendered draws with it, or copies the image
 * unchanged when there is no material.
 */
#include "game/effects/BWEffect.h"

#include "game/effects/Juice.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void BWEffect::Reflect(Reflector& r) {
  r.Field("intensity", &BWEffect::intensity)
      .Field("ReducedStrength", &BWEffect::ReducedStrength)
      .Field("m_Shader", &BWEffect::m_Shader, FieldFlags::Authored);
}

// A scale of 0.8 gives 0.2; 0.3 gives 0.7, held to 0.5; a scale above 1 gives 0.
float BWEffect::BlendFor(float timeScale) { return Mathf::Clamp(1.0f - timeScale, 0.0f, kMaxBlend); }

void BWEffect::OnEnable() {
  if (!m_Shader) {
    m_Shader = Shader::Find(Shader::kGrayscale);
    Log::Warning("BWEffect: no shader authored; using the built-in grayscale", this);
  }
  material = m_Shader ? std::make_unique<Material>(m_Shader.Get()) : nullptr;
}

float BWEffect::BlendNow(float timeScale) const {
  const float blend = BlendFor(timeScale);
  return Juice::MotionAllowed() ? blend : blend * Mathf::Clamp(ReducedStrength, 0.0f, 1.0f);
}

void BWEffect::OnFrame() { intensity = BlendNow(Time::timeScale()); }

void BWEffect::OnImageRendered(RenderImage& source, RenderImage& destination) {
  if (intensity == 0.0f || !material) {
    Graphics::Blit(source, destination);
    return;
  }
  material->SetFloat(kBlendProperty, intensity);
  Graphics::Blit(source, destination, *material);
}
