#pragma once
// Swings a transform's local rotation back and forth about its own axes, then returns it.
#include <cstdint>
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// `nbrShaking` swings between start * move1Shake and start * move1Shake^-1, the first and
/// the return leg in half a swing time each, `duration` in all. Each swing after the first
/// starts from the rotation read from the target, so someone else's change carries over.
class Shaking : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// One swing turns by the Euler rotation of (`_axes` * `_intensity`, per axis) degrees.
  /// `_nbrShaking` must be at least 1 (the routine logs an error and ends otherwise).
  Shaking(Transform* _target, Vector3 _axes, Vector3 _intensity, int32_t _nbrShaking, float _duration, float _delay,
          EaseMethod _easingMethod, Callback _onComplete);

  Routine Execute() override;

  Quaternion startValue() const { return m_startValue; }
  void SetStartValue(Quaternion value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Transform* target() const { return m_target.Get(); }
  /// The current swing's goal; rewritten at every swing.
  Quaternion endValue;
  /// One swing's rotation.
  Quaternion move1Shake;
  int32_t nbrShaking;
  /// Total length in seconds.
  float duration;
  float delay;

  /// The target's local rotation; false (after the error line) when the target is gone.
  bool ReadRotation(Quaternion& out) const;
  bool WriteRotation(Quaternion rotation);

 private:
  Quaternion m_startValue;
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
