#pragma once
// Text forms of numbers and vectors for the prototypes' diagnostic log lines: floats in their
// short form ("0.5", "1"), vectors as "(x, y, z)" with two decimals.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/Math.h"

namespace PrototypeText {
/// Values that print as zero print without a sign.
inline double Shown(float v) { return std::fabs(v) < 0.005f ? 0.0 : double(v); }
inline std::string Number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", double(v));
  return buffer;
}
inline std::string Vector(Vector2 v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", Shown(v.x), Shown(v.y));
  return buffer;
}
inline std::string Vector(Vector3 v) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", Shown(v.x), Shown(v.y), Shown(v.z));
  return buffer;
}
}  // namespace PrototypeText
