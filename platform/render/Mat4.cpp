/*
 * Builds and multiplies transforms that take a point as a column on the right, so in A * B the
 * right factor acts first and projection * view * model carries a model's point to clip space.
 */
#include "platform/render/Mat4.h"

#include <cmath>

Mat4 Mat4::Identity() {
  Mat4 r;
  r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
  return r;
}

Mat4 Mat4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Vector3 x = q * Vector3{s.x, 0, 0}, y = q * Vector3{0, s.y, 0}, z = q * Vector3{0, 0, s.z};
  Mat4 r;
  r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
  return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  Mat4 r;
  r.m[0] = t / (aspect > 0 ? aspect : 1);
  r.m[5] = t;
  // This term and m[14] map z = -n to -1 and z = -f to 1 after the divide by w = -z. With n = 1
  // and f = 3 they are -2 and -3, so z = -3 gives 6 - 3 = 3 over w = 3.
  r.m[10] = (f + n) / (n - f);
  r.m[11] = -1;
  r.m[14] = 2 * f * n / (n - f);
  return r;
}

Mat4 Mat4::View(Vector3 eye, Quaternion q) {
  // Rows of the inverse rotation are the camera's axes; z is negated (engine +z forward).
  Vector3 right = q * Vector3::Right(), up = q * Vector3::Up(), back = q * Vector3::Back();
  Mat4 r = Identity();
  r.m[0] = right.x;
  r.m[4] = right.y;
  r.m[8] = right.z;
  r.m[1] = up.x;
  r.m[5] = up.y;
  r.m[9] = up.z;
  r.m[2] = back.x;
  r.m[6] = back.y;
  r.m[10] = back.z;
  // The eye's position along the camera axes, negated, so the eye itself lands on the origin.
  r.m[12] = -Vector3::Dot(right, eye);
  r.m[13] = -Vector3::Dot(up, eye);
  r.m[14] = -Vector3::Dot(back, eye);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

Vector4 Mat4::operator*(Vector4 v) const {
  float in[4] = {v.x, v.y, v.z, v.w}, out[4] = {};
  for (int row = 0; row < 4; ++row)
    for (int k = 0; k < 4; ++k) out[row] += m[k * 4 + row] * in[k];
  return {out[0], out[1], out[2], out[3]};
}
