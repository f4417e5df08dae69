#pragma once
// Column-major 4x4 matrices for the GL renderer (the layout glUniformMatrix4fv takes).
#include <array>

#include "platform/base/Math.h"

struct Mat4 {
  std::array<float, 16> m{};  // m[col * 4 + row]

  static Mat4 Identity();
  /// Translation, then rotation, then scale applied to a point (T * R * S).
  static Mat4 TRS(Vector3 t, Quaternion r, Vector3 s);
  /// Perspective with a vertical field of view in degrees, looking down -z (GL clip space).
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  /// World to view for a camera at `eye` with `rotation`; the engine's cameras look down +z,
  /// so the view flips z into GL's -z convention.
  static Mat4 View(Vector3 eye, Quaternion rotation);
  Mat4 operator*(const Mat4& o) const;
  Vector4 operator*(Vector4 v) const;
  const float* data() const { return m.data(); }
};
