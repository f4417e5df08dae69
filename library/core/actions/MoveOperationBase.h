#pragma once
// A transform position move, straight or along a cubic Bezier curve; `Access` picks the
// position it reads and writes and how a curved move treats the eased weight.
#include <optional>
#include <utility>

#include "library/core/BezierCurve.h"
#include "library/core/TimedOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// Access provides `static Vector3 Read(const Transform&)`, `static void Write(Transform&,
/// Vector3)` and `static float CurveWeight(float)`; straight moves clamp the weight to [0, 1].
template <class Access>
class MoveOperationBase : public TimedOperation<Vector3> {
 public:
  /// Reads the start from the target; the end is `_endValue`, or start + `_endValue` when
  /// `isAdd`. An empty ease is the linear one; `_onComplete` may be empty.
  MoveOperationBase(Transform* _target, Vector3 _endValue, float _duration, float _delay,
                    std::optional<MathTools::BezierCurve> _bezierCurve, EaseMethod _easingMethod, Callback _onComplete,
                    bool isAdd)
      : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)),
        bezierCurve(std::move(_bezierCurve)),
        m_target(_target) {
    if (!_target) OperationLife::ReportMissingTarget();
    m_startValue = _target ? Access::Read(*_target) : Vector3::Zero();
    endValue = isAdd ? _endValue + m_startValue : _endValue;
  }

  Routine Execute() override { return RunTimedAs<MoveOperationBase>(); }

  Transform* target() const { return m_target.Get(); }
  /// Empty for a straight move.
  std::optional<MathTools::BezierCurve> bezierCurve;

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e) {
    Transform* t = OperationLife::LiveTarget(m_target);
    if (!t) return false;
    if (bezierCurve) {
      const MathTools::BezierCurve& c = *bezierCurve;
      Access::Write(*t, MathTools::BezierCurve::QuadraticBezierCurves(m_startValue, m_startValue + c.p0(),
                                                                      m_startValue + c.p1(), endValue,
                                                                      Access::CurveWeight(e)));
    } else {
      Access::Write(*t, Vector3::LerpUnclamped(m_startValue, endValue, OperationLife::Clamp01(e)));
    }
    return true;
  }

  /// The exact end write; false when the target is gone.
  bool Finish() {
    Transform* t = OperationLife::LiveTarget(m_target);
    if (!t) return false;
    Access::Write(*t, endValue);
    return true;
  }

 private:
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
