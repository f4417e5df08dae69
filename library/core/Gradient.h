#pragma once
// A colour gradient as authored: colour keys and alpha keys, each at a time in [0, 1].
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Reflect.h"

namespace OrvaneLibrary::Core {

struct GradientColorKey {
  Color color;
  float time = 0;
  static void Reflect(Reflector& r) {
    r.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  static void Reflect(Reflector& r) {
    r.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
  }
};

/// Keys are kept in the order given.
struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  static void Reflect(Reflector& r) {
    r.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
  }
};

}  // namespace OrvaneLibrary::Core
