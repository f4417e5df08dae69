#pragma once
// Moves a transform's world position, straight or along a cubic Bezier curve.
#include "library/core/actions/MoveOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

/// Reads and writes the world position; a curved move uses the eased weight unclamped.
struct WorldPositionAccess {
  static Vector3 Read(const Transform& t) { return t.position(); }
  static void Write(Transform& t, Vector3 v) { t.SetPosition(v); }
  static float CurveWeight(float e) { return e; }
};

/// Straight moves clamp the eased weight to [0, 1]; curved moves use it unclamped, so an
/// overshooting ease runs past the end along the curve (snapped to the end at the finish).
class Position : public MoveOperationBase<WorldPositionAccess> {
 public:
  /// (_target, _endValue, _duration, _delay, _bezierCurve, _easingMethod, _onComplete, isAdd)
  using MoveOperationBase::MoveOperationBase;
};

}  // namespace OrvaneLibrary::Core::Actions
