#pragma once
// The one seedable random generator that serves every draw of the game.
#include <cstdint>

#include "platform/base/Math.h"

class Random {
 public:
  /// Restarts the sequence; the same seed gives the same draws.
  static void InitState(uint64_t seed);
  /// Integer in [a, b); a when b <= a.
  static int Range(int a, int b);
  /// Float in [a, b], both ends included.
  static float Range(float a, float b);
  /// Float in [0, 1].
  static float Value();
  /// Point inside (or on) the unit circle.
  static Vector2 InsideUnitCircle();
  /// Point inside (or on) the unit sphere.
  static Vector3 InsideUnitSphere();
  /// Raw 64-bit draw.
  static uint64_t Next();
};
