#pragma once
// A pop-in on every activation: the object jumps to its resting scale and its scale punches
// around it, settling exactly back on it. Reactivating during the effect restarts it from the
// resting scale.
#include "platform/core/Component.h"
#include "platform/base/Math.h"

class ScaleOnEnable : public Behaviour {
  MR_OBJECT(ScaleOnEnable, Behaviour)
 public:
  static constexpr float kPunchFactor = 0.25f;
  static constexpr int kVibrato = 10;
  static constexpr float kElasticity = 1.0f;

  static void Reflect(Reflector& r);
  void OnEnable() override { ScaleAnimation(); }

  /// Stops the transform's tweens where they are, sets the resting scale and punches it.
  void ScaleAnimation();

  Vector3 MaxScale() const { return m_MaxScale; }
  void SetMaxScale(Vector3 i_Scale) { m_MaxScale = i_Scale; }
  float ScaleDuration() const { return m_ScaleDuration; }
  void SetScaleDuration(float i_Seconds) { m_ScaleDuration = i_Seconds; }

 private:
  Vector3 m_MaxScale = Vector3::One();
  float m_ScaleDuration = 0.5f;
};
