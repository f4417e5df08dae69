/*
 * Eases the global time scale towards a target each frame and sets the physics step to match. Slow
 * motion, a hold and a pause all act through UpdateTimeScale, where a pause outranks a hold and a
 * hold outranks the target.
 */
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
  // StartSlowMotion invokes this call by its string, so both names must match.
  RegisterCall("StopSlowMotion", [this] { StopSlowMotion(); });
}

void HapticManager::OnFrame() { UpdateTimeScale(); }

void HapticManager::StartSlowMotion() {
  m_TargetTimeScale = SlowFactor;
  Invoke("StopSlowMotion", kStopDelay);
}

void HapticManager::StopSlowMotion() { m_TargetTimeScale = 1.0f; }

void HapticManager::SetPaused(bool i_Paused) {
  // A second pause would otherwise save the scale 0, and unpausing would leave time stopped.
  if (m_Paused == i_Paused) return;
  m_Paused = i_Paused;
  if (i_Paused) {
    m_PausedScale = Time::timeScale();
    m_PausedStep = Time::fixedDeltaTime();
    Time::SetTimeScale(0);
    Time::SetFixedDeltaTime(0);
  } else {
    Time::SetTimeScale(m_PausedScale);
    Time::SetFixedDeltaTime(m_PausedStep);
  }
}

void HapticManager::UpdateTimeScale() {
  if (m_Paused) return;
  // Below this the held scale snaps to a stop: the easing alone would only approach it.
  constexpr float kStopped = 0.01f;
  // A frame of 0.02 s at speed 10 gives t = 0.2, so a scale of 1 heading for 0.3 becomes 0.86.
  // Frames of 0.1 s or more clamp to 1 and land on the target without overshooting.
  const float t = Mathf::Clamp01(Time::unscaledDeltaTime() * SlowMoLerpSpeed);
  const float target = m_Held ? 0.0f : m_TargetTimeScale;
  float scale = Time::timeScale() + (target - Time::timeScale()) * t;
  if (m_Held && scale < kStopped) scale = 0;
  Time::SetTimeScale(scale);
  Time::SetFixedDeltaTime(Time::timeScale() * kBaseStep);
}
