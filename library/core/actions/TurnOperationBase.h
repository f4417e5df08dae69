#pragma once
// A transform rotation turn with the normalised quaternion interpolation; `Access` picks the
// rotation it reads and writes.
#include <utility>

#include "library/core/TimedOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// Access provides `static Quaternion Read(const Transform&)` and `static void
/// Write(Transform&, Quaternion)`. The eased weight is capped at 1; the interpolation itself
/// clamps it to [0, 1].
template <class Access>
class TurnOperationBase : public TimedOperation<Quaternion> {
 public:
  /// The start is read from the target; the end is `_endValue`, or `_endValue` * start when
  /// `isAdd`. An empty ease is the linear one; `_onComplete` may be empty.
  TurnOperationBase(Transform* _target, Quaternion _endValue, float _duration, float _delay, EaseMethod _easingMethod,
                    Callback _onComplete, bool isAdd)
      : TimedOperation(_duration, _delay, std::move(_easingMethod), std::move(_onComplete)), m_target(_target) {
    if (!_target) OperationLife::ReportMissingTarget();
    m_startValue = _target ? Access::Read(*_target) : Quaternion::Identity();
    endValue = isAdd ? _endValue * m_startValue : _endValue;
  }

  Routine Execute() override { return RunTimedAs<TurnOperationBase>(); }

  Transform* target() const { return m_target.Get(); }

  /// One interpolating step at eased weight `e`; false when the target is gone.
  bool StepTo(float e) {
    Transform* t = OperationLife::LiveTarget(m_target);
    if (!t) return false;
    Access::Write(*t, Quaternion::Lerp(m_startValue, endValue, OperationLife::CapAt1(e)));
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
