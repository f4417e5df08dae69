#pragma once
// A two-leg scale animation: start to value1, then value1 to value2, one ease for both.
#include <vector>

#include "library/core/IOrvaneOperation.h"
#include "library/core/OrvaneOperation.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Core::Actions {

/// Both legs clamp the eased weight to [0, 1]. The exact value1 is written when the first leg
/// ends and replaced by the second leg's first step in the same frame.
class Bounce : public OrvaneOperation, public IOrvaneOperation {
 public:
  /// The start is zero when `isFrom0`, else the target's local scale.
  Bounce(Transform* _target, Vector3 _value1, Vector3 _value2, float _duration1, float _duration2, float _delay,
         EaseMethod _easingMethod, Callback _onComplete, bool isFrom0);

  Routine Execute() override;

  Vector3 startValue() const { return m_startValue; }
  void SetStartValue(Vector3 value) { m_startValue = value; }
  std::vector<Callback> OnComplete;
  Transform* target() const { return m_target.Get(); }
  /// Scale at the end of the first leg.
  Vector3 value1;
  /// Scale at the end of the second leg.
  Vector3 value2;
  float duration1;
  float duration2;
  float delay;

 private:
  static Routine Run(std::shared_ptr<Bounce> self, const EaseMethod& ease);
  /// Writes the scale; false (after the error line) when the target is gone.
  bool Write(Vector3 scale);

  Vector3 m_startValue;
  Handle<Transform> m_target;
};

}  // namespace OrvaneLibrary::Core::Actions
