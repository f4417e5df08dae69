/*
 * Looks up a tween's slot by index and generation on each call through a Tween handle, and touches
 * the slot only if that lookup succeeds. Settings are stored in the slot, where the engine reads
 * them when it next steps the tween, and the handle is returned for chaining. Stopping a tween
 * passes control to the engine's Finish or Retire.
 */
#include "platform/core/Log.h"
#include "platform/tween/TweenSlot.h"

// ---- Tween references ----

bool Tween::IsActive() const { return engine_ && engine_->Find(index_, generation_); }

Tween& Tween::SetEase(Ease ease, EaseParams params) {
  if (auto* s = engine_ ? engine_->Find(index_, generation_) : nullptr) {
    // An Ease cast from an integer can hold a value outside the list, such as 36, one past
    // InOutFlash.
    if (int32_t(ease) < 0 || int32_t(ease) >= kEaseCount) {
      Log::Error("Unknown tween ease; using OutQuad", s->target.GetObject());
      ease = kDefaultEase;
    }
    s->ease = ease == Ease::Unset ? kDefaultEase : ease;
    s->easeParams = params;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* s = engine_ ? engine_->Find(index_, generation_) : nullptr) {
    if (loops < -1) {
      Log::Error("Tween loop count must be -1 or at least 1; it plays once", s->target.GetObject());
      loops = 1;
    }
    if (int32_t(type) < 0 || int32_t(type) > int32_t(LoopType::Incremental)) {
      Log::Error("Unknown tween loop type; using Restart", s->target.GetObject());
      type = LoopType::Restart;
    }
    // 0 becomes one pass without an error, while -1 is kept as the endless mark.
    s->loops = loops == 0 ? 1 : loops;
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto* s = engine_ ? engine_->Find(index_, generation_) : nullptr;
  if (s && !s->started) s->delayLeft = seconds > 0 ? seconds : 0;  // NaN counts as none
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (auto* s = engine_ ? engine_->Find(index_, generation_) : nullptr) s->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (auto* s = engine_ ? engine_->Find(index_, generation_) : nullptr) s->onComplete = callback;
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
  if (auto* s = engine_ ? engine_->Find(index_, generation_) : nullptr) s->onUpdate = callback;
  return *this;
}

void Tween::Kill(bool complete) {
  auto* s = engine_ ? engine_->Find(index_, generation_) : nullptr;
  if (!s) return;
  // Finish takes the index because the setter it calls may grow the pool and move the slot.
  if (complete) engine_->Finish(index_);
  else engine_->Retire(*s);
}
