#pragma once
// Moves a transform's local position, straight or along a cubic Bezier curve.
#include "library/core/actions/MoveOperationBase.h"

namespace OrvaneLibrary::Core::Actions {

/// Reads and writes the local position; a curved move caps the eased weight at 1.
struct LocalPositionAccess {
  static Vector3 Read(const Transform& t) { return t.localPosition(); }
  static void Write(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
  static float CurveWeight(float e) { return OperationLife::CapAt1(e); }
};

/// Straight moves clamp the eased weight to [0, 1]; curved moves cap it at 1 only, so an
/// undershooting ease pulls the move back before its start but nothing passes the end.
class LocalPosition : public MoveOperationBase<LocalPositionAccess> {
 public:
  /// (_target, _endValue, _duration, _delay, _bezierCurve, _easingMethod, _onComplete, isAdd)
  using MoveOperationBase::MoveOperationBase;
};

}  // namespace OrvaneLibrary::Core::Actions
