#pragma once
// Slow motion. The manager owns the global time scale: every frame it eases the scale towards
// m_TargetTimeScale and keeps the physics step at scale x 0.02 s, so physics runs 50 steps per
// real second whatever the scale. Each StartSlowMotion schedules its own "StopSlowMotion" 0.4 s
// of scaled time later; pending stops are never cancelled, so the earliest one ends the slow
// motion.
#include "foundation/Singleton.h"

class HapticManager : public Singleton<HapticManager> {
  MR_OBJECT(HapticManager, Singleton<HapticManager>)
 public:
  static constexpr float kStopDelay = 0.4f;
  static constexpr float kBaseStep = 0.02f;

  /// Per second: how fast the time scale approaches its target.
  float SlowMoLerpSpeed = 10.0f;
  /// The time scale being approached. Public because the player's racer resets it to 1 when a
  /// switch ends the mismatch early.
  float m_TargetTimeScale = 1.0f;
  /// Target time scale during slow motion; expected in (0, 1].
  float SlowFactor = 0.3f;

  static void Reflect(Reflector& r);

  void OnAwakeEvent() override;
  void OnFrame() override;

  void StartSlowMotion();
  void StopSlowMotion();
  /// One easing step of the time scale, then the physics step length.
  void UpdateTimeScale();
};
