#pragma once
// Internal to the tween engine: the value of any tween kind as four floats, and the
// interpolation shapes the engine uses.
#include <cstdint>

#include "platform/base/Math.h"

enum class TweenKind : uint8_t { Float, Vector3, Color, Rotation, Punch };

struct TweenValue {
  float v[4] = {0, 0, 0, 0};

  static TweenValue From(float f) { return {{f, 0, 0, 0}}; }
  static TweenValue From(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
  static TweenValue From(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  static TweenValue From(Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }
  Vector3 AsVector3() const { return {v[0], v[1], v[2]}; }
  Color AsColor() const { return {v[0], v[1], v[2], v[3]}; }
  Quaternion AsQuaternion() const { return {v[0], v[1], v[2], v[3]}; }
};

namespace tween_detail {

/// The rotation `q` applied `times` times (q^times), the shorter way round.
Quaternion Power(Quaternion q, double times);

/// Offset fraction of a punch at eased time t: fading oscillations that end at exactly 0.
float PunchCurve(float t, int vibrato, float elasticity);

}  // namespace tween_detail
