// The sampler: turns a Bezier path into evenly spaced vertices.
//
// Requirements: vertices on the curve, equal arc length between neighbours, the polyline's
// length within 0.1 % of the curve's, no allocation on rebuilds that do not add vertices.
// Assumptions: segments are cubic and nowhere degenerate to a point (BezierPath drops
// duplicate anchors); a cusp (zero speed) may occur only in pathological input.
// Algorithm: measure every segment by adaptive Gauss-Legendre quadrature; even the requested
// spacing out so that the last vertex lands on the end; walk the segments and find each
// vertex's parameter by safeguarded Newton steps on the arc length from the previous vertex
// (one 5-point Gauss-Lobatto rule over that short piece, on the segment's derivative as a
// quadratic; its end nodes are the speeds Newton needs anyway), from a first guess that
// extrapolates the parameter steps of the last four vertices of the segment (a second-order
// guess from the speed and its slope where there are fewer), so that one rule usually
// confirms it and no vertex waits on the square roots of the one before. Chords cut bends
// short (by about a^2 / 24 of the arc for a bend of angle a), so when the polyline falls
// short of the curve by more than kLengthTolerance the spacing shrinks by the square root of
// the excess and the walk repeats.
// Spacings only shrink, so the last walk is the largest and a repeated rebuild reuses storage.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/path/VertexPath.h"

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Sizes `v` to `n` elements (their values are all written afterwards). Growing takes exactly
/// `n`, not the doubled capacity a plain resize leaves, and the old storage goes first.
template <class T>
void SizeExactly(std::vector<T>& v, size_t n) {
  if (v.capacity() < n) {
    v.clear();
    v.shrink_to_fit();
    v.reserve(n);
  }
  v.resize(n);
}

/// The derivative of one cubic segment as a quadratic in t, in double precision, so that the
/// many speed evaluations of the walk cost a few multiply-adds each.
struct SegmentSpeed {
  double a[3], b[3], c[3];  // B'(t) = a t^2 + b t + c, per axis
  double maxBend = 0.0;     // the largest |B''| on [0, 1], which bounds |d|B'|/dt|
  SegmentSpeed(const BezierPath& path, int s) {
    const std::array<Vector3, 4> p = path.Segment(s);
    double start = 0.0, end = 0.0;
    for (int k = 0; k < 3; ++k) {
      const double p0 = Axis(p[0], k), p1 = Axis(p[1], k), p2 = Axis(p[2], k), p3 = Axis(p[3], k);
      const double d0 = p1 - p0, d1 = p2 - p1, d2 = p3 - p2;
      c[k] = 3.0 * d0;
      b[k] = 6.0 * (d1 - d0);
      a[k] = 3.0 * (d0 - 2.0 * d1 + d2);
      start += b[k] * b[k];
      end += (2.0 * a[k] + b[k]) * (2.0 * a[k] + b[k]);
    }
    // B'' is linear in t, so its length is largest at an end.
    maxBend = std::sqrt(std::max(start, end));
  }
  static double Axis(const Vector3& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }
  double Speed(double t) const {
    const double x = (a[0] * t + b[0]) * t + c[0], y = (a[1] * t + b[1]) * t + c[1], z = (a[2] * t + b[2]) * t + c[2];
    return std::sqrt(x * x + y * y + z * z);
  }
  /// d|B'|/dt at t: (B' . B'') / |B'|.
  double SpeedSlope(double t, double speed) const {
    if (speed <= 1e-12) return 0.0;
    const double x = (a[0] * t + b[0]) * t + c[0], y = (a[1] * t + b[1]) * t + c[1], z = (a[2] * t + b[2]) * t + c[2];
    return (x * (2.0 * a[0] * t + b[0]) + y * (2.0 * a[1] * t + b[1]) + z * (2.0 * a[2] * t + b[2])) / speed;
  }
  /// Arc length between parameters lo and hi by the 5-point Gauss-Lobatto rule, given the speeds
  /// at both ends (which the walk needs anyway): three more speed evaluations.
  double PieceLength(double lo, double hi, double speedLo, double speedHi) const {
    const double half = 0.5 * (hi - lo), mid = 0.5 * (lo + hi), h = half * 0.6546536707079771;  // sqrt(3/7)
    const double sum =
        0.1 * (speedLo + speedHi) + (49.0 / 90.0) * (Speed(mid - h) + Speed(mid + h)) + (32.0 / 45.0) * Speed(mid);
    return sum * half;
  }
};

/// A solved parameter and the speed there.
struct Solved {
  double t, speed;
};

/// Parameter in [from, 1] of the segment whose arc length from `from` is `length`, given the
/// speed at `from`; starts from `guess` when it lies inside, else from a second-order guess.
Solved SolveParameter(const SegmentSpeed& seg, double from, double speedFrom, double length, double guess) {
  if (length <= 0.0) return {from, speedFrom};
  double lo = from, hi = 1.0, t = guess;
  if (!(t > lo && t < hi)) {
    // Second-order guess (speed and its slope at `from`): Newton then starts close enough that
    // one step usually meets the tolerance.
    const double v0 = speedFrom, slope = seg.SpeedSlope(from, v0);
    const double disc = v0 * v0 + 2.0 * slope * length;
    t = from + (disc > 0.0 && v0 > 1e-9 ? 2.0 * length / (v0 + std::sqrt(disc)) : length / std::max(1e-9, v0));
  }
  const double tolerance = 1e-7 * (length + 1e-6);
  double speed = 0.0;
  for (int iteration = 0; iteration < 30; ++iteration) {
    if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
    speed = seg.Speed(t);
    const double error = seg.PieceLength(from, t, speedFrom, speed) - length;
    if (error > 0.0) hi = t;
    else lo = t;
    if (std::fabs(error) <= tolerance) return {t, speed};
    if (!(speed > 1e-9)) {
      t = 0.5 * (lo + hi);
      continue;
    }
    const double step = error / speed;
    t -= step;
    // A Newton step leaves an error of about slope * step^2 / 2; when that is far inside the
    // tolerance (with a margin of 8 for the change of slope) the step is the answer without
    // measuring the piece once more. The segment's largest bend bounds the slope, so the exact
    // slope is needed only where the bound is not enough.
    if (t > lo && t < hi) {
      const double limit = 0.125 * tolerance, spread = 4.0 * step * step;
      if (spread * seg.maxBend <= limit) return {t, seg.Speed(t)};
      speed = seg.Speed(t);
      if (spread * std::fabs(seg.SpeedSlope(t, speed)) <= limit) return {t, speed};
    }
  }
  t = std::clamp(t, 0.0, 1.0);
  return {t, seg.Speed(t)};
}

}  // namespace

bool VertexPath::Build(std::span<const Vector3> points, float spacing, const PathTransform& localToWorld) {
  if (!(std::isfinite(spacing) && spacing > 0.0f)) {
    Log::Error("VertexPath: spacing must be a positive number, got " + std::to_string(spacing) +
               "; path left unchanged");
    return false;
  }
  if (!m_Local.SetPoints(points)) return false;
  return Build(m_Local, spacing, localToWorld);
}

bool VertexPath::Build(const BezierPath& localPath, float spacing, const PathTransform& localToWorld) {
  if (!(std::isfinite(spacing) && spacing > 0.0f)) {
    Log::Error("VertexPath: spacing must be a positive number, got " + std::to_string(spacing) +
               "; path left unchanged");
    return false;
  }
  if (localPath.IsEmpty()) {
    Log::Error("VertexPath: the Bezier path has no segments; path left unchanged");
    return false;
  }
  const Vector3 s = localToWorld.scale;
  const Quaternion r = localToWorld.rotation;
  const bool finite = IsFinite(localToWorld.position) && IsFinite(s) && std::isfinite(r.x) && std::isfinite(r.y) &&
                      std::isfinite(r.z) && std::isfinite(r.w);
  if (!finite || std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f ||
      Quaternion::Dot(r, r) < 1e-12f) {
    Log::Error("VertexPath: the local-to-world transform must be finite with non-zero scale and rotation; "
               "path left unchanged");
    return false;
  }
  PathTransform placement = localToWorld;
  placement.rotation = r.Normalized();
  localPath.TransformInto(placement, m_World);
  Sample(spacing);
  m_Tree.Build(m_Vertices);
  return true;
}

void VertexPath::Sample(float maxSpacing) {
  double total = 0.0;
  SizeExactly(m_SegmentLengths, static_cast<size_t>(m_World.NumSegments()));
  for (int i = 0; i < m_World.NumSegments(); ++i)
    total += m_SegmentLengths[static_cast<size_t>(i)] = m_World.SegmentLength(i);
  double spacing = maxSpacing;
  for (int attempt = 0; attempt < 8; ++attempt) {
    double count = std::ceil(total / spacing - 1e-6);
    if (count > kMaxVertices - 1) {
      Log::Warning("VertexPath: spacing " + std::to_string(spacing) + " would need more than " +
                   std::to_string(kMaxVertices) + " vertices; the spacing is widened");
      count = kMaxVertices - 1;
    }
    const int pieces = std::max(1, static_cast<int>(count));
    Walk(pieces, total);
    const double excess = (total - m_Length) / (total * kLengthTolerance);
    if (excess <= 1.0 || pieces == kMaxVertices - 1) return;
    spacing = total / pieces / std::clamp(1.1 * std::sqrt(excess), 1.25, 8.0);
  }
}

void VertexPath::Walk(int pieces, double total) {
  const BezierPath& path = m_World;
  const int segments = path.NumSegments();
  const double spacing = total / pieces;
  SizeExactly(m_Vertices, static_cast<size_t>(pieces) + 1);
  SizeExactly(m_Params, m_Vertices.size());
  SizeExactly(m_FirstVertex, static_cast<size_t>(segments));
  SizeExactly(m_Cumulative, m_Vertices.size());
  int segment = 0;
  double segmentStart = 0.0, segmentLength = m_SegmentLengths[0];
  SegmentSpeed speed(path, 0);
  double t = 0.0, tDistance = 0.0;  // last solved parameter and its distance from the path start
  // The speed at t: from the solve, at the parameter before it was rounded to float, which
  // changes a piece's length by far less than the solve's tolerance.
  double tSpeed = speed.Speed(0.0);
  // The parameter steps of the latest vertices of this segment, newest first, and how many
  // there are: steps of one spacing change smoothly along a segment, so the next one is guessed
  // by extrapolating a cubic through four of them, which costs no speed or division.
  double steps[4] = {0, 0, 0, 0};
  int known = 0;
  m_FirstVertex[0] = 0;
  for (int k = 0; k <= pieces; ++k) {
    const double target = k * spacing;
    while (segment + 1 < segments && target > segmentStart + segmentLength) {
      segmentStart += segmentLength;
      segmentLength = m_SegmentLengths[static_cast<size_t>(++segment)];
      m_FirstVertex[static_cast<size_t>(segment)] = k;
      speed = SegmentSpeed(path, segment);
      t = 0.0;
      tSpeed = speed.Speed(0.0);
      tDistance = segmentStart;
      known = 0;
    }
    if (k == pieces) {
      // The end lies on the last segment even when the walk stopped short of it.
      while (segment + 1 < segments) m_FirstVertex[static_cast<size_t>(++segment)] = k;
      t = 1.0;
    } else {
      const double length = std::max(0.0, target - tDistance);
      // The first piece of a segment is shorter than a spacing: it starts no run of steps.
      const bool even = std::fabs(length - spacing) <= 1e-9 * spacing;
      const double guess = even && known == 4 ? t + 4.0 * steps[0] - 6.0 * steps[1] + 4.0 * steps[2] - steps[3] : -1.0;
      const Solved solved = SolveParameter(speed, t, tSpeed, length, guess);
      if (even) {
        steps[3] = steps[2];
        steps[2] = steps[1];
        steps[1] = steps[0];
        steps[0] = solved.t - t;
        known = std::min(known + 1, 4);
      }
      t = Mathf::Clamp01(static_cast<float>(solved.t));
      tSpeed = solved.speed;
      tDistance = target;
    }
    m_Vertices[k] = path.Evaluate(segment, static_cast<float>(t));
    m_Params[k] = static_cast<float>(t);
  }
  double length = 0.0;
  m_Cumulative[0] = 0.0f;
  for (int k = 1; k <= pieces; ++k) {
    length += Vector3::Distance(m_Vertices[k - 1], m_Vertices[k]);
    m_Cumulative[k] = static_cast<float>(length);
  }
  m_Length = m_Cumulative.back();
}

Vector3 VertexPath::Tangent(int k) const {
  // The last segment whose first vertex is at or before k: a segment too short to hold a
  // vertex shares its first vertex with the next one, which is the one the walk used.
  const int segment =
      static_cast<int>(std::upper_bound(m_FirstVertex.begin(), m_FirstVertex.end(), k) - m_FirstVertex.begin()) - 1;
  const Vector3 tangent = m_World.Derivative(segment, m_Params[static_cast<size_t>(k)]).Normalized();
  if (tangent.SqrMagnitude() > 0.0f) return tangent;
  // A cusp has no derivative direction; the neighbouring chord stands in for it.
  const int last = NumVertices() - 1;
  const Vector3 chord = k < last ? m_Vertices[k + 1] - m_Vertices[k] : m_Vertices[k] - m_Vertices[k - 1];
  return chord.SqrMagnitude() > 0.0f ? chord.Normalized() : Vector3::Forward();
}
