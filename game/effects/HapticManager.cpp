#include "game/effects/HapticManager.h"

#include "platform/base/Math.h"
#include "platform/core/Engine.h"

void HapticManager::Reflect(Reflector& r) {
  r.Field("SlowMoLerpSpeed", &HapticManager::SlowMoLerpSpeed)
      .Field("m_TargetTimeScale", &HapticManager::m_TargetTimeScale, FieldFlags::Hidden)
      .Field("SlowFactor", &HapticManager::SlowFactor);
}

void HapticManager::OnAwakeEvent() {
  RegisterCall("StopSlowMotion", [this] { StopSlowMotion(); });
}

void HapticManager::OnFrame() { UpdateTimeScale(); }

void HapticManager::StartSlowMotion() {
  m_TargetTimeScale = SlowFactor;
  Invoke("StopSlowMotion", kStopDelay);
}

void HapticManager::StopSlowMotion() { m_TargetTimeScale = 1.0f; }

void HapticManager::UpdateTimeScale() {
  Engine& e = engine();
  const float t = Mathf::Clamp01(e.unscaledDeltaTime() * SlowMoLerpSpeed);
  const float scale = e.timeScale() + (m_TargetTimeScale - e.timeScale()) * t;
  e.SetTimeScale(scale);
  e.SetFixedDeltaTime(e.timeScale() * kBaseStep);
}
