#pragma once
// Swings a transform's local rotation back and forth about its screen (z) axis, then returns it.
#include "library/core/actions/ShakeOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

/// The swings of Shaking with move1Shake a rotation about the z axis only; meant for interface
/// elements but accepts any transform.
class ShakingUI : public ShakeOperationBase {
 public:
  /// One swing turns by `_intensity` degrees about z. `_nbrShaking` must be at least 1.
  ShakingUI(Transform* _target, float _intensity, int32_t _nbrShaking, float _duration, float _delay,
            EaseMethod _easingMethod, Callback _onComplete)
      : ShakeOperationBase(_target, Quaternion::Euler(0.0f, 0.0f, _intensity), _nbrShaking, _duration, _delay,
                           std::move(_easingMethod), std::move(_onComplete)) {}
};

}  // namespace OrvaneLibrary::Core::Actions
