#pragma once
// Slow motion. The manager owns the global time scale: every frame it eases the scale towards
// m_TargetTimeScale and keeps the physics step at scale x 0.02 s, so physics runs 50 steps per
// real second whatever the scale. Each StartSlowMotion schedules its own "StopSlowMotion" 0.4 s
// of scaled time later; pending stops are never cancelled, so the earliest one ends the slow
// motion.
//
// Two holds sit over the easing: a guide's hold eases the scale down to a stop and, once let
// go, the easing brings it back to its target; a pause stops time at once and gives the scale
// back exactly as it was.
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

  /// Eases time to a stop (held) or lets it run again (released).
  void SetHeld(bool i_Held) { m_Held = i_Held; }
  bool Held() const { return m_Held; }
  /// Stops time at once; unpausing restores the scale and step it had.
  void SetPaused(bool i_Paused);
  bool Paused() const { return m_Paused; }

 private:
  bool m_Held = false;
  bool m_Paused = false;
  float m_PausedScale = 1.0f;
  float m_PausedStep = kBaseStep;
};
