#pragma once
// Shared by the tween tests: an engine, one tweened object and a component with plain values
// standing in for the UI's rect transform and image.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

class Gauge : public Behaviour {
  MR_OBJECT(Gauge, Behaviour)
 public:
  float level = 0;
  Vector3 offset;
  Color tint = Color::Black();
};

namespace gauge {
inline float Level(Object& o) { return static_cast<Gauge&>(o).level; }
inline void SetLevel(Object& o, float v) { static_cast<Gauge&>(o).level = v; }
inline Vector3 Offset(Object& o) { return static_cast<Gauge&>(o).offset; }
inline void SetOffset(Object& o, Vector3 v) { static_cast<Gauge&>(o).offset = v; }
inline Color Tint(Object& o) { return static_cast<Gauge&>(o).tint; }
inline void SetTint(Object& o, Color c) { static_cast<Gauge&>(o).tint = c; }
}  // namespace gauge

inline constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  SceneObject* object = engine.CreateObject("Tweened");
  Transform* transform = &object->transform();
  Gauge* gauge = object->AddComponent<Gauge>();
  TweenEngine& tweens = engine.Service<TweenEngine>();

  /// Runs whole frames of 1/60 s until `seconds` have passed.
  void Run(float seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i) engine.RunFrame(kFrame);
  }
  Tween Level(float end, float duration) {
    return Tweens::To(gauge, gauge::Level, gauge::SetLevel, end, duration).SetEase(Ease::Linear);
  }
};

/// Counts calls through a context pointer, as a callback that fits the inline storage.
struct Counter {
  int calls = 0;
  TweenCallback Callback() {
    return [this] { ++calls; };
  }
};
