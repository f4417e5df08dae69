#pragma once
// The tween engine: an engine part made on first use (engine.Service<TweenEngine>()), advanced
// once per frame by its frame hook, after routines and delayed calls.
//
// Design note.
// - A tween drives one value of one target object through a getter and a setter (plain
//   function pointers taking the target), so any component can be tweened without the
//   engine knowing its type. The target is held by handle: once it is destroyed, its tweens
//   end silently at the next advance, without a final value and without callbacks.
// - The start value is read when the tween begins, after its delay, so a tween chained
//   behind another starts from wherever the value is then.
// - Slots live in one pooled array with a free list; a running tween is an index into a
//   dense, ordered list, so later tweens of the same value are applied last and win. Killed
//   and finished slots are reclaimed after the advance. Once the pool has grown to the
//   largest number of simultaneous tweens, starting, running and ending tweens allocates
//   nothing (callbacks use inline storage).
// - Time within a pass is accumulated in double precision and a pass ends when it reaches
//   the duration; the last pass then writes its exact end value. A frame that spans several
//   passes skips the ones in between.
// - Rotations interpolate quaternions along the shorter arc, so a turn never exceeds 180
//   degrees and never spins a whole revolution ("fast" mode).
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/EnginePart.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenCallback.h"

class Engine;
class TweenEngine;
enum class TweenKind : uint8_t;
struct TweenSlot;

template <class V>
using TweenGetter = V (*)(Object& target);
template <class V>
using TweenSetter = void (*)(Object& target, V value);

/// A reference to one tween; the setters chain. Once the tween has ended or was killed the
/// reference is inactive and every call on it does nothing. Do not keep one past its engine.
class Tween {
 public:
  Tween() = default;
  /// Running, or waiting for its delay.
  bool IsActive() const;
  /// Curve of each pass (Unset = OutQuad, the default).
  Tween& SetEase(Ease ease, EaseParams params = {});
  /// Number of passes (1 by default; -1 repeats without end) and what each repeat does.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Seconds before the tween begins; 0 or less means none. Only before it has begun.
  Tween& SetDelay(float seconds);
  /// Advance in unscaled time instead of the scaled frame time.
  Tween& SetIgnoreTimeScale(bool ignore = true);
  /// Called once, after the value of the last pass was written; never for endless loops,
  /// for a kill without completing, or when the target was destroyed.
  Tween& OnComplete(TweenCallback callback);
  /// Called after every advance that wrote the value.
  Tween& OnUpdate(TweenCallback callback);
  /// Stops the tween; with `complete` it first jumps to its end value and calls back.
  void Kill(bool complete = false);

 private:
  friend class TweenEngine;
  Tween(TweenEngine* engine, uint32_t index, uint32_t generation)
      : engine_(engine), index_(index), generation_(generation) {}
  TweenEngine* engine_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

class TweenEngine : public EnginePart {
 public:
  explicit TweenEngine(Engine& engine);
  ~TweenEngine() override;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;
  unsigned hooks() const override { return Frame; }
  /// Advances by the frame's times.
  void OnFrame() override;

  /// Tweens a value of `target` from its value at the start to `end` over `duration` seconds.
  Tween To(Object* target, TweenGetter<float> get, TweenSetter<float> set, float end, float duration);
  Tween To(Object* target, TweenGetter<Vector3> get, TweenSetter<Vector3> set, Vector3 end, float duration);
  Tween To(Object* target, TweenGetter<Color> get, TweenSetter<Color> set, Color end, float duration);
  /// A rotation along the shorter arc to `end`.
  Tween To(Object* target, TweenGetter<Quaternion> get, TweenSetter<Quaternion> set, Quaternion end, float duration);
  /// Swings the value around its start by up to `punch`: `vibrato` oscillations (at least 1)
  /// that fade out, overshooting to the opposite side by `elasticity` (0 to 1) of each swing,
  /// and settling exactly on the start value.
  Tween Punch(Object* target, TweenGetter<Vector3> get, TweenSetter<Vector3> set, Vector3 punch, float duration,
              int vibrato, float elasticity);

  /// Stops every tween of `target`; with `complete` each first jumps to its end value and
  /// calls back. Returns how many were stopped.
  int Kill(const Object* target, bool complete = false);
  bool IsTweening(const Object* target) const;
  /// Tweens running or waiting for their delay.
  int ActiveCount() const;
  /// Grows the pool so that `count` simultaneous tweens start without allocating.
  void Reserve(int count);

  /// One advance by the given frame times.
  void Advance(float scaledSeconds, float unscaledSeconds);

 private:
  friend class Tween;

  Tween Create(Object* target, TweenKind kind, void (*get)(), void (*set)(), float duration);
  TweenSlot* Find(uint32_t index, uint32_t generation);
  void Step(uint32_t index, float seconds);
  void Finish(uint32_t index);
  void Retire(TweenSlot& slot);
  void Compact();

  Engine& engine_;
  std::vector<TweenSlot> slots_;
  std::vector<uint32_t> active_;  // indices into slots_, in creation order
  std::vector<uint32_t> free_;
  int dead_ = 0;  // retired slots still listed in active_
  bool advancing_ = false;
};
