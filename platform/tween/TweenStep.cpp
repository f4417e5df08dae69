// Advancing one tween: delay, start capture, passes and loops, the value of a pass, and the
// order of the final write and the callbacks.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/tween/TweenSlot.h"

namespace {

void Begin(TweenSlot& s, Object& target) {
  s.start = tween_detail::Read(s.kind, s.get, target);
  s.started = true;
  if (s.kind == TweenKind::Rotation && Quaternion::Dot(s.start.AsQuaternion(), s.end.AsQuaternion()) < 0) {
    for (float& c : s.end.v) c = -c;  // same rotation, reached the shorter way
  }
}

/// The linear blend of a value tween at eased fraction e, moved on by k passes.
template <class V>
V Blend(const TweenSlot& s, float e, double k) {
  auto mix = [&](int i) {
    float from = s.start.v[i], to = s.end.v[i];
    if (k != 0) {
      const double step = double(to) - double(from);
      from = float(from + step * k);
      to = float(to + step * k);
    }
    return from * (1 - e) + to * e;  // exactly `from` at 0 and `to` at 1
  };
  if constexpr (std::is_same_v<V, float>) return mix(0);
  else if constexpr (std::is_same_v<V, Color>) return Color{mix(0), mix(1), mix(2), mix(3)};
  else return Vector3{mix(0), mix(1), mix(2)};
}

Quaternion Turn(const TweenSlot& s, float e, double k) {
  Quaternion from = s.start.AsQuaternion(), to = s.end.AsQuaternion();
  if (k != 0) {
    Quaternion step = tween_detail::Power(to * Quaternion::Inverse(from), k);
    from = step * from;
    to = step * to;
  }
  if (e == 0) return from;
  if (e == 1) return to;
  return Quaternion::SlerpUnclamped(from, to, e);
}

Vector3 Punched(const TweenSlot& s, float e) {
  const Vector3 rest = s.start.AsVector3();
  const float amount = tween_detail::PunchCurve(e, s.vibrato, s.elasticity);
  return amount == 0 ? rest : rest + s.end.AsVector3() * amount;
}

/// Writes the value of pass `pass` at fraction f of it into the target.
void Apply(const TweenSlot& s, Object& target, int64_t pass, float f) {
  using tween_detail::Call;
  const bool backwards = s.loopType == LoopType::Yoyo && pass % 2 != 0;
  const float e = Evaluate(s.ease, backwards ? 1 - f : f, s.easeParams);
  const double k = s.loopType == LoopType::Incremental ? double(pass) : 0.0;
  switch (s.kind) {
    case TweenKind::Float: Call<float>(s.set, target, Blend<float>(s, e, k)); break;
    case TweenKind::Vector3: Call<Vector3>(s.set, target, Blend<Vector3>(s, e, k)); break;
    case TweenKind::Color: Call<Color>(s.set, target, Blend<Color>(s, e, k)); break;
    case TweenKind::Rotation: Call<Quaternion>(s.set, target, Turn(s, e, k)); break;
    case TweenKind::Punch: Call<Vector3>(s.set, target, Punched(s, e)); break;
  }
}

}  // namespace

void TweenEngine::Step(uint32_t index, float seconds) {
  TweenSlot& s = slots_[index];
  Object* target = s.target.GetObject();
  if (!target) {  // the target was destroyed: end without a write or a callback
    Retire(s);
    return;
  }
  if (!(seconds > 0)) seconds = 0;
  if (s.delayLeft > 0) {
    s.delayLeft -= seconds;
    if (s.delayLeft > 0) return;
    seconds = -s.delayLeft;  // the rest of the frame counts towards the first pass
    s.delayLeft = 0;
  }
  if (!s.started) Begin(s, *target);

  bool done = false;
  if (s.duration <= 0) {
    // Each advance is one whole pass; `elapsed` only marks that the first has been written.
    if (s.loops > 0) {
      s.pass = s.loops - 1;
      done = true;
    } else if (s.elapsed != 0) {
      ++s.pass;
    }
    s.elapsed = 1;
  } else {
    s.elapsed += seconds;
    if (s.elapsed >= s.duration) {
      const double passes = std::clamp(std::floor(s.elapsed * s.inverseDuration), 1.0, 1e15);
      if (s.loops > 0 && double(s.pass) + passes >= double(s.loops)) {
        s.pass = s.loops - 1;
        done = true;
      } else {
        s.pass += int64_t(passes);
        s.elapsed = std::fmax(0.0, s.elapsed - passes * s.duration);
      }
    }
  }
  const float f = done || s.duration <= 0 ? 1.0f : std::fmin(float(s.elapsed * s.inverseDuration), 1.0f);
  Apply(s, *target, s.pass, f);

  TweenSlot& after = slots_[index];  // the setter may have started tweens and moved the pool
  if (!done) {
    if (after.onUpdate) {
      TweenCallback update = after.onUpdate;  // a copy: the call may grow the pool
      update();
    }
    return;
  }
  TweenCallback update = after.onUpdate, complete = after.onComplete;
  Retire(after);
  if (update) update();
  if (complete) complete();
}

void TweenEngine::Finish(uint32_t index) {
  TweenSlot& s = slots_[index];
  Object* target = s.target.GetObject();
  if (!target) {
    Retire(s);
    return;
  }
  if (!s.started) Begin(s, *target);
  Apply(s, *target, s.loops > 0 ? s.loops - 1 : s.pass, 1.0f);
  TweenSlot& after = slots_[index];
  TweenCallback update = after.onUpdate, complete = after.onComplete;
  Retire(after);
  if (update) update();
  if (complete) complete();
}
