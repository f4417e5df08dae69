#pragma once
// An authored curve through keyframes: piecewise linear between keys sorted by time, flat
// beyond the first and last key. An empty curve reads 1, so a shake without an authored curve
// keeps its full magnitude instead of vanishing.
#include <vector>

#include "platform/core/Reflect.h"

struct Keyframe {
  static constexpr const char* kStructName = "Keyframe";
  float time = 0;
  float value = 0;
  static void Reflect(Reflector& r) { r.Field("time", &Keyframe::time).Field("value", &Keyframe::value); }
};

struct KeyframeCurve {
  static constexpr const char* kStructName = "KeyframeCurve";
  /// Expected in ascending time; keys out of order are read as if sorted.
  std::vector<Keyframe> keys;

  KeyframeCurve() = default;
  explicit KeyframeCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
  /// Rises from 0 at time 0 to 1 at time 1.
  static KeyframeCurve Linear01() { return KeyframeCurve({{0, 0}, {1, 1}}); }

  float Evaluate(float time) const;
  static void Reflect(Reflector& r) { r.Field("keys", &KeyframeCurve::keys); }
};
