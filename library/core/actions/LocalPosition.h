#pragma once
// Moves a transform's local position, straight or along a cubic Bezier curve.
#include <optional>
#include <vector>

#include "library/core/BezierCurve.h"
#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// Straight moves clamp the eased weight to [0, 1]; curved moves cap it at 1 only, so an
/// undershooting ease pulls the move back before its start but nothing passes the end.
class LocalPosition : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// Reads the start from the target's local position; the end is `_endValue`, or start +
  /// `_endValue` when `isAdd`. An empty ease is the linear one; `_onComplete` may be empty.
  LocalPosition(Transform* _target, Vector3 _endValue, float _duration, float _delay,
                std::optional<MathTools::BezierCurve> _bezierCurve, EaseMethod _easingMethod, Callback _onComplete,
                bool isAdd);

  Routine Execute() override;

  Vector3 startValue() const { return m_startValue; }
  void SetStartValue(Vector3 value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Transform* target() const { return m_target.Get(); }
  Vector3 endValue;
  float duration;
  float delay;
  /// Empty for a straight move.
  std::optional<MathTools::BezierCurve> bezierCurve;

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e);
  /// The exact end write; false when the target is gone.
  bool Finish();

 private:
  Vector3 m_startValue;
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
