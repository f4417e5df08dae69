#pragma once
// Swings a transform's local rotation back and forth about its own axes, then returns it.
#include "library/core/actions/ShakeOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

class Shaking : public ShakeOperationBase {
 public:
  /// One swing turns by the Euler rotation of (`_axes` * `_intensity`, per axis) degrees.
  /// `_nbrShaking` must be at least 1 (the routine logs an error and ends otherwise).
  Shaking(Transform* _target, Vector3 _axes, Vector3 _intensity, int32_t _nbrShaking, float _duration, float _delay,
          EaseMethod _easingMethod, Callback _onComplete)
      : ShakeOperationBase(_target,
                           Quaternion::Euler(_axes.x * _intensity.x, _axes.y * _intensity.y, _axes.z * _intensity.z),
                           _nbrShaking, _duration, _delay, std::move(_easingMethod), std::move(_onComplete)) {}
};

}  // namespace OrvaneLibrary::Core::Actions
