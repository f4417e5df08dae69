#pragma once
// Swings a transform's local rotation back and forth by one swing rotation, then returns it.
#include <cstdint>

#include "library/core/TimedOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// `nbrShaking` swings between start * move1Shake and start * move1Shake^-1, the first and
/// the return leg in half a swing time each, `duration` in all. Each swing after the first
/// starts from the rotation read from the target, so someone else's change carries over.
class ShakeOperationBase : public TimedOperation<Quaternion> {
 public:
  /// The start is the target's local rotation. `_nbrShaking` must be at least 1 (the routine
  /// logs an error and ends otherwise).
  ShakeOperationBase(Transform* _target, Quaternion _move1Shake, int32_t _nbrShaking, float _duration, float _delay,
                     EaseMethod _easingMethod, Callback _onComplete);

  Routine Execute() override;

  Transform* target() const { return m_target.Get(); }
  // endValue is the current swing's goal, rewritten at every swing; duration the total length
  // in seconds.
  /// One swing's rotation.
  Quaternion move1Shake;
  int32_t nbrShaking;

  /// The target's local rotation; false (after the error line) when the target is gone.
  bool ReadRotation(Quaternion& out) const;
  bool WriteRotation(Quaternion rotation);

 private:
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
