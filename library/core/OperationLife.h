#pragma once
// The common life of a timed operation, shared by every operation class.
//
// First step inside the start call: wait `delay` seconds of scaled time if positive, then
// interpolate at once. Each interpolating step advances t by the frame's scaled delta time
// over the duration (not clamped: the ease sees t > 1 on the last step), eases it, lets the
// operation clamp and write, and waits one frame. Once t >= 1 (or t is NaN) the exact end
// value is written and the callbacks run, one step after the last interpolated one.
//
// An eased weight that is not finite (duration 0 with a frame time of 0, or an ease such as
// EaseInCirc that has no value just past 1) counts as the end weight 1, so no step ever
// writes infinities or NaN into a scene object.
//
// An operation type Op used here provides: `delay`, `duration`, `OnComplete`,
// `bool StepTo(weight)` (one interpolated write) and `bool Finish()` (the exact end write);
// the two writes return false when the target is gone, which ends the routine silently
// after the error line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "library/core/OrvaneOperation.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace OrvaneLibrary::Core::OperationLife {

/// The ease of t, with a non-finite result replaced by the end weight 1.
inline float EasedWeight(const OrvaneOperation::EaseMethod& ease, float t) {
  float e = ease(t);
  return std::isfinite(e) ? e : 1.0f;
}
inline float Clamp01(float e) { return Mathf::Clamp01(e); }
inline float CapAt1(float e) { return e < 1.0f ? e : 1.0f; }

/// The frame's scaled delta time, read by every step.
float FrameTime();

/// Calls the callbacks in list order; empty entries are skipped. Each is copied first so a
/// callback may add to the list of its own operation.
void InvokeAll(const std::vector<OrvaneOperation::Callback>& callbacks);

/// Logs the error of a step whose target no longer exists.
void ReportLostTarget();
/// The target if it still exists; otherwise logs the lost-target error and gives null.
template <class T>
T* LiveTarget(const Handle<T>& target) {
  T* t = target.Get();
  if (!t) ReportLostTarget();
  return t;
}

/// Logs the error of a facade call or constructor given no target.
void ReportMissingTarget();
/// Logs the error of a shake asked for fewer than one swing (it would never end).
void ReportBadShakeCount();
/// Logs the error of a negative duration (the progress would never reach the end).
void ReportNegativeDuration();

/// The routine of a single-leg operation; `ease` belongs to `op`, which the routine keeps alive.
template <class Op>
Routine RunTimed(std::shared_ptr<Op> op, const OrvaneOperation::EaseMethod& ease) {
  float t = 0.0f;
  if (op->delay > 0.0f) co_await Seconds(op->delay);
  while (t < 1.0f) {
    t += FrameTime() / op->duration;
    if (!op->StepTo(EasedWeight(ease, t))) co_return;
    co_await NextFrame();
  }
  if (!op->Finish()) co_return;
  InvokeAll(op->OnComplete);
}

/// The routine of a rotation shake. Op provides `delay`, `duration`, `nbrShaking`,
/// `startValue()`, `endValue`, `move1Shake`, `OnComplete`, and `bool ReadRotation(q&)` /
/// `bool WriteRotation(q)` on the target's local rotation (false when the target is gone).
template <class Op>
Routine RunShake(std::shared_ptr<Op> op, const OrvaneOperation::EaseMethod& ease) {
  if (op->nbrShaking < 1) {
    ReportBadShakeCount();
    co_return;
  }
  float t = 0.0f;
  const float subdiviser = op->duration / float(op->nbrShaking);
  Quaternion lastRot = op->startValue();
  if (op->delay > 0.0f) co_await Seconds(op->delay);
  int32_t i = 0;
  while (i < op->nbrShaking) {
    if (t < 1.0f) {
      t += FrameTime() / (i == 0 ? subdiviser / 2.0f : subdiviser);
      float weight = CapAt1(EasedWeight(ease, t));
      if (!op->WriteRotation(Quaternion::Lerp(lastRot, op->endValue, weight))) co_return;
      co_await NextFrame();
    } else {
      // The next swing starts from the rotation actually shown, whoever set it.
      if (!op->ReadRotation(lastRot)) co_return;
      Quaternion m = (i % 2 != 0) ? op->move1Shake : Quaternion::Inverse(op->move1Shake);
      op->endValue = op->startValue() * m;
      t = 0.0f;
      ++i;
    }
  }
  op->endValue = op->startValue();
  // The return leg is linear in t, whatever the ease.
  while (t < 1.0f) {
    t = std::min(t + FrameTime() / (subdiviser / 2.0f), 1.0f);
    if (!op->WriteRotation(Quaternion::Lerp(lastRot, op->startValue(), t))) co_return;
    co_await NextFrame();
  }
  if (!op->WriteRotation(op->startValue())) co_return;
  InvokeAll(op->OnComplete);
}

}  // namespace OrvaneLibrary::Core::OperationLife
