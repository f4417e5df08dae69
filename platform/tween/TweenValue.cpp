/*
 * Raises rotations to fractional powers by scaling their half angle, and shapes a punch as a
 * fading sine.
 */
#include "platform/tween/TweenValue.h"

#include <cmath>

namespace tween_detail {

Quaternion Power(Quaternion q, double times) {
  q = q.Normalized();
  // q and -q are the same rotation; w >= 0 selects the turn of at most 180 degrees.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  double half = std::acos(std::fmin(1.0, double(q.w)));
  double s = std::sin(half);
  if (s < 1e-7) return Quaternion::Identity();
  double k = std::sin(half * times) / s;
  return Quaternion{float(q.x * k), float(q.y * k), float(q.z * k), float(std::cos(half * times))}.Normalized();
}

float PunchCurve(float t, int vibrato, float elasticity) {
  if (!(t > 0) || t >= 1) return 0;
  float swing = std::sin(2 * Mathf::PI * float(vibrato) * t);
  if (swing < 0) swing *= elasticity;
  return (1 - t) * swing;
}

}  // namespace tween_detail
