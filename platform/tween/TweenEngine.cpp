/*
 * Owns the pool of tween slots and decides when a slot is taken, stepped and reused. Create fills
 * a slot and appends its index to the active list, and Advance steps the listed slots in that
 * order. Retiring a slot only marks it dead; Compact later drops it from the list and puts its
 * index on the free list. Handles stay valid across pool growth because they hold an index and a
 * generation, not a pointer.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSlot.h"

// ---- The engine ----

TweenEngine::TweenEngine(Engine& engine) : engine_(engine) {}

// Defined here because destroying the slot vector needs the complete TweenSlot, which the header
// only forward-declares.
TweenEngine::~TweenEngine() = default;

// The frame hook runs inside this engine's frame, so the current engine's clock is its own.
void TweenEngine::OnFrame() { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }

Tween TweenEngine::Create(Object* target, TweenKind kind, void (*get)(), void (*set)(), float duration) {
  if (!target) {
    Log::Error("Tween target is missing");
    return {};
  }
  if (!get || !set) {
    Log::Error("Tween getter or setter is missing", target);
    return {};
  }
  // Written as a negated comparison so that NaN is caught along with negative durations.
  if (!(duration >= 0)) {
    Log::Error("Tween duration must be zero or more; it completes at once", target);
    duration = 0;
  }
  // Advance walks the active list by position, so compacting during it would shift entries under
  // the loop; the pool grows instead.
  if (free_.empty() && dead_ > 0 && !advancing_) Compact();
  uint32_t index;
  if (free_.empty()) {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  TweenSlot& s = slots_[index];
  // The generation must survive the reset: a slot retired at generation 1 is reused at 2, so
  // handles to the earlier tween no longer match.
  uint32_t generation = s.generation;
  s = TweenSlot{};
  s.generation = generation;
  s.alive = true;
  s.kind = kind;
  s.target.Reset(target);
  s.get = get;
  s.set = set;
  s.duration = duration;
  s.inverseDuration = duration > 0 ? 1.0 / double(duration) : 0.0;
  active_.push_back(index);
  return Tween(this, index, generation);
}

Tween TweenEngine::To(Object* target, TweenGetter<float> get, TweenSetter<float> set, float end, float duration) {
  // The casts erase the value type, and the kind records which type to cast back to before the
  // call.
  Tween t =
      Create(target, TweenKind::Float, reinterpret_cast<void (*)()>(get), reinterpret_cast<void (*)()>(set), duration);
  // If Create failed, the handle has generation 0 while slots start at 1, so Find returns null and
  // no end value is written.
  if (auto* s = Find(t.index_, t.generation_)) s->end = TweenValue::From(end);
  return t;
}

Tween TweenEngine::To(Object* target, TweenGetter<Vector3> get, TweenSetter<Vector3> set, Vector3 end, float duration) {
  Tween t = Create(target, TweenKind::Vector3, reinterpret_cast<void (*)()>(get), reinterpret_cast<void (*)()>(set),
                   duration);
  if (auto* s = Find(t.index_, t.generation_)) s->end = TweenValue::From(end);
  return t;
}

Tween TweenEngine::To(Object* target, TweenGetter<Color> get, TweenSetter<Color> set, Color end, float duration) {
  Tween t =
      Create(target, TweenKind::Color, reinterpret_cast<void (*)()>(get), reinterpret_cast<void (*)()>(set), duration);
  if (auto* s = Find(t.index_, t.generation_)) s->end = TweenValue::From(end);
  return t;
}

Tween TweenEngine::To(Object* target, TweenGetter<Quaternion> get, TweenSetter<Quaternion> set, Quaternion end,
                      float duration) {
  Tween t = Create(target, TweenKind::Rotation, reinterpret_cast<void (*)()>(get), reinterpret_cast<void (*)()>(set),
                   duration);
  if (auto* s = Find(t.index_, t.generation_)) s->end = TweenValue::From(end.Normalized());
  return t;
}

Tween TweenEngine::Punch(Object* target, TweenGetter<Vector3> get, TweenSetter<Vector3> set, Vector3 punch,
                         float duration, int vibrato, float elasticity) {
  Tween t =
      Create(target, TweenKind::Punch, reinterpret_cast<void (*)()>(get), reinterpret_cast<void (*)()>(set), duration);
  if (auto* s = Find(t.index_, t.generation_)) {
    s->end = TweenValue::From(punch);
    s->vibrato = std::max(1, vibrato);
    // NaN fails the comparison and becomes 0; 1.5 is cut to 1.
    s->elasticity = elasticity >= 0 ? std::min(elasticity, 1.0f) : 0.0f;
  }
  return t;
}

// The pointer holds only until the pool grows, so look the slot up again after running a setter or
// callback.
TweenSlot* TweenEngine::Find(uint32_t index, uint32_t generation) {
  if (index >= slots_.size()) return nullptr;
  TweenSlot& s = slots_[index];
  return s.alive && s.generation == generation ? &s : nullptr;
}

// The generation step makes existing handles stale at once. The index stays in the active list and
// off the free list until Compact, so the slot can't be reused while still listed.
void TweenEngine::Retire(TweenSlot& slot) {
  slot.alive = false;
  ++slot.generation;
  ++dead_;
}

int TweenEngine::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  const size_t n = active_.size();  // tweens started by completion callbacks are left running
  for (size_t i = 0; i < n; ++i) {
    uint32_t index = active_[i];
    TweenSlot& s = slots_[index];
    if (!s.alive || !s.target.Refers(target)) continue;
    ++count;
    if (complete) Finish(index);
    else Retire(s);
  }
  return count;
}

bool TweenEngine::IsTweening(const Object* target) const {
  if (!target) return false;
  for (uint32_t index : active_)
    if (slots_[index].alive && slots_[index].target.Refers(target)) return true;
  return false;
}

// Retired entries are still listed, so 5 entries with 2 dead count as 3.
int TweenEngine::ActiveCount() const { return int(active_.size()) - dead_; }

void TweenEngine::Reserve(int count) {
  if (count <= 0) return;
  slots_.reserve(size_t(count));
  active_.reserve(size_t(count));
  free_.reserve(size_t(count));
}

void TweenEngine::Advance(float scaledSeconds, float unscaledSeconds) {
  advancing_ = true;
  const size_t n = active_.size();  // tweens started during this advance wait for the next
  for (size_t i = 0; i < n; ++i) {
    // Read by position each time, since a callback may start a tween and reallocate the list.
    uint32_t index = active_[i];
    const TweenSlot& s = slots_[index];
    if (s.alive) Step(index, s.ignoreTimeScale ? unscaledSeconds : scaledSeconds);
  }
  advancing_ = false;
  if (dead_ > 0) Compact();
}

void TweenEngine::Compact() {
  // Keeps the survivors in creation order, on which the last-writer-wins rule rests: 4, 7, 2 with
  // 7 dead becomes 4, 2, and 7 goes to the free list.
  auto kept = std::remove_if(active_.begin(), active_.end(), [this](uint32_t index) {
    if (slots_[index].alive) return false;
    free_.push_back(index);
    return true;
  });
  active_.erase(kept, active_.end());
  dead_ = 0;
}
