#pragma once
// Swings a transform's local rotation back and forth about its screen (z) axis, then returns it.
#include <cstdint>
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// The swings of Shaking with move1Shake a rotation about the z axis only; meant for interface
/// elements but accepts any transform.
class ShakingUI : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// One swing turns by `_intensity` degrees about z. `_nbrShaking` must be at least 1.
  ShakingUI(Transform* _target, float _intensity, int32_t _nbrShaking, float _duration, float _delay,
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
