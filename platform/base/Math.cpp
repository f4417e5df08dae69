/*
 * Holds the out-of-line vector, quaternion, colour and box functions. The quaternion code works in
 * half angles and relies on q and -q being the same rotation, so the blends flip one input where
 * needed. Slerp and RotateTowards both end in SlerpUnclamped, differing only in how they limit t.
 * Lengths too small to divide by are caught first and give a fixed result, such as the identity,
 * instead of NaN.
 */
#include "platform/base/Math.h"

// Returns the target itself once it is within reach, so repeated steps land on it exactly. A
// negative maxDelta steps away from the target; the zero test then keeps equal points from
// dividing by zero.
Vector2 Vector2::MoveTowards(Vector2 c, Vector2 t, float maxDelta) {
  Vector2 d = t - c;
  float m = d.Magnitude();
  if (m <= maxDelta || m == 0.0f) return t;
  return c + d / m * maxDelta;
}

Vector3 Vector3::MoveTowards(Vector3 c, Vector3 t, float maxDelta) {
  Vector3 d = t - c;
  float m = d.Magnitude();
  if (m <= maxDelta || m == 0.0f) return t;
  return c + d / m * maxDelta;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
  float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the clamp.
  return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

// Divides the conjugate by the squared length, which also inverts non-unit input: {0, 0, 0, 2} has
// n = 4 and gives w = 0.5.
Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n < 1e-20f) return Identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
  Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
  Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
  return qy * qx * qz;
}

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270. A tiny negative such as
// -1e-6 rounds to exactly 360 when 360 is added; the last test turns that into 0.
static float WrapDegrees(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vector3 Quaternion::EulerAngles() const {
  Quaternion q = Normalized();
  float sinX = Mathf::Clamp(-2.0f * (q.y * q.z - q.w * q.x), -1.0f, 1.0f);
  float ex = std::asin(sinX), ey, ez;
  // Within about a quarter degree of x = ±90, y and z turn about the same axis and can't be told
  // apart, so the other branch gives the whole turn to y and sets z to 0.
  if (std::fabs(sinX) < 0.99999f) {
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  float h = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.SqrMagnitude() < 1e-10f) {
    // Forward parallel to up: any perpendicular right will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f);
  }
  r = r.Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Matrix columns r, u, f to quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component that is well away from zero, since s is four times
  // that component and divides the others. Looking along (0, 0, -1) gives a trace of -1, which
  // would make s zero here; the m11 branch gets s = 4 and the half turn {0, 1, 0, 0}.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // A negative dot means b lies on the far side; negating it keeps the rotation but takes the
  // shorter arc.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return r.Normalized();
}

// Expects unit inputs, because the dot product is used directly as a cosine. A t outside [0, 1]
// extrapolates along the same arc.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosTheta = Dot(a, b);
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Nearly equal inputs would divide by a sine close to zero, so they are blended linearly.
  if (cosTheta > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(Mathf::Clamp(cosTheta, -1.0f, 1.0f));
  float s = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

// The dot product gives the cosine of half the rotation angle, hence the doubling: 0.7071 means 45
// degrees, so 90. The absolute value makes q and -q count as equal.
float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  return d >= 1.0f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDeg) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and maxDeg 30, t is 1/3; the cap at 1 prevents overshooting.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDeg / angle));
}

// Leaves out untouched on failure, as the digits are parsed into a local colour first. "#FF8000"
// gives g = 128 / 255, and alpha keeps its default of 1 when only six digits are given.
bool Color::FromHex(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  auto hex = [&](size_t i, float& v) {
    unsigned value = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char c = text[k];
      unsigned d;
      if (c >= '0' && c <= '9') d = unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
      else return false;
      value = value * 16 + d;
    }
    v = float(value) / 255.0f;
    return true;
  };
  Color c;
  if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
  if (text.size() == 9 && !hex(7, c.a)) return false;
  out = c;
  return true;
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 mn = Min(), mx = Max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

// Boxes overlap only if their ranges meet on all three axes; merely touching faces count.
bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}
