#include "game/effects/HapticManager.h"

#include "platform/base/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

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
  const float t = Mathf::Clamp01(Time::unscaledDeltaTime() * SlowMoLerpSpeed);
  const float scale = Time::timeScale() + (m_TargetTimeScale - Time::timeScale()) * t;
  Time::SetTimeScale(scale);
  Time::SetFixedDeltaTime(Time::timeScale() * kBaseStep);
}
