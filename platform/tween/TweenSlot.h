#pragma once
// Internal to the tween engine: the pooled record of one tween and its typed accessors.
#include "platform/core/Object.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenValue.h"

struct TweenSlot {
  uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool ignoreTimeScale = false;
  TweenKind kind = TweenKind::Float;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseParams easeParams;
  HandleBase target;
  void (*get)() = nullptr;
  void (*set)() = nullptr;
  TweenValue start, end;  // for a punch, `end` holds the punch vector
  float duration = 0;
  double inverseDuration = 0;  // 0 for a zero-length tween
  float delayLeft = 0;
  double elapsed = 0;  // within the current pass
  int64_t pass = 0;
  int loops = 1;  // -1: endless
  int vibrato = 10;
  float elasticity = 1;
  TweenCallback onComplete, onUpdate;
};

namespace tween_detail {

template <class V>
inline V Call(void (*get)(), Object& target) {
  return reinterpret_cast<TweenGetter<V>>(get)(target);
}
template <class V>
inline void Call(void (*set)(), Object& target, V value) {
  reinterpret_cast<TweenSetter<V>>(set)(target, value);
}

inline TweenValue Read(TweenKind kind, void (*get)(), Object& target) {
  using K = TweenKind;
  switch (kind) {
    case K::Float: return TweenValue::From(Call<float>(get, target));
    case K::Color: return TweenValue::From(Call<Color>(get, target));
    case K::Rotation: return TweenValue::From(Call<Quaternion>(get, target));
    default: return TweenValue::From(Call<Vector3>(get, target));
  }
}

}  // namespace tween_detail
