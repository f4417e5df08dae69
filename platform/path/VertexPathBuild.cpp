// The sampler: turns a Bezier path into evenly spaced vertices.
//
// Requirements: vertices on the curve, equal arc length between neighbours, the polyline's
// length within 0.1 % of the curve's, no allocation on rebuilds that do not add vertices.
// Assumptions: segments are cubic and nowhere degenerate to a point (BezierPath drops
// duplicate anchors); a cusp (zero speed) may occur only in pathological input.
// Algorithm: measure every segment by adaptive Gauss-Legendre quadrature; even the requested
// spacing out so that the last vertex lands on the end; walk the segments and find each
// vertex's parameter by safeguarded Newton steps on the arc length from the previous vertex
// (one 5-point Gauss rule over that short piece). Chords cut bends short (by about a^2 / 24 of
// the arc for a bend of angle a), so when the polyline falls short of the curve by more than
// kLengthTolerance the spacing shrinks by the square root of the excess and the walk repeats.
// Spacings only shrink, so the last walk is the largest and a repeated rebuild reuses storage.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/path/VertexPath.h"

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Arc length of segment `s` between parameters a and b, one 5-point Gauss-Legendre rule.
double PieceLength(const BezierPath& path, int s, double a, double b) {
  static constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                       0.9061798459386640};
  static constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
  double half = 0.5 * (b - a), mid = 0.5 * (a + b), sum = 0.0;
  for (int k = 0; k < 5; ++k) {
    sum += kWeights[k] * path.Derivative(s, static_cast<float>(mid + half * kNodes[k])).Magnitude();
  }
  return sum * half;
}

/// Parameter in [from, 1] of segment `s` whose arc length from `from` is `length`.
double SolveParameter(const BezierPath& path, int s, double from, double length) {
  if (length <= 0.0) return from;
  double lo = from, hi = 1.0;
  double t = from + length / std::max(1e-9, static_cast<double>(path.Derivative(s, static_cast<float>(from)).Magnitude()));
  for (int iteration = 0; iteration < 30; ++iteration) {
    if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
    double error = PieceLength(path, s, from, t) - length;
    if (error > 0.0) hi = t; else lo = t;
    if (std::fabs(error) <= 1e-7 * (length + 1e-6)) break;
    double speed = path.Derivative(s, static_cast<float>(t)).Magnitude();
    t = speed > 1e-9 ? t - error / speed : 0.5 * (lo + hi);
  }
  return Mathf::Clamp01(static_cast<float>(t));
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
  for (int i = 0; i < m_World.NumSegments(); ++i) total += m_World.SegmentLength(i);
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
  m_Vertices.resize(static_cast<size_t>(pieces) + 1);
  m_Tangents.resize(m_Vertices.size());
  m_Cumulative.resize(m_Vertices.size());
  int segment = 0;
  double segmentStart = 0.0, segmentLength = path.SegmentLength(0);
  double t = 0.0, tDistance = 0.0;  // last solved parameter and its distance from the path start
  for (int k = 0; k <= pieces; ++k) {
    const double target = k * spacing;
    while (segment + 1 < segments && target > segmentStart + segmentLength) {
      segmentStart += segmentLength;
      segmentLength = path.SegmentLength(++segment);
      t = 0.0;
      tDistance = segmentStart;
    }
    if (k == pieces) {
      segment = segments - 1;
      t = 1.0;
    } else {
      t = SolveParameter(path, segment, t, std::max(0.0, target - tDistance));
      tDistance = target;
    }
    m_Vertices[k] = path.Evaluate(segment, static_cast<float>(t));
    m_Tangents[k] = path.Derivative(segment, static_cast<float>(t)).Normalized();
  }
  double length = 0.0;
  m_Cumulative[0] = 0.0f;
  for (int k = 1; k <= pieces; ++k) {
    length += Vector3::Distance(m_Vertices[k - 1], m_Vertices[k]);
    m_Cumulative[k] = static_cast<float>(length);
  }
  m_Length = m_Cumulative.back();
  // A cusp has no derivative direction; the neighbouring chord stands in for it.
  for (int k = 0; k <= pieces; ++k) {
    if (m_Tangents[k].SqrMagnitude() > 0.0f) continue;
    Vector3 chord = k < pieces ? m_Vertices[k + 1] - m_Vertices[k] : m_Vertices[k] - m_Vertices[k - 1];
    m_Tangents[k] = chord.SqrMagnitude() > 0.0f ? chord.Normalized() : Vector3::Forward();
  }
}
