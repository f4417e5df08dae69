#include "platform/path/BezierPath.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Handle length over chord length for a turn whose cosine is `cosTurn`: 1/3 when straight,
/// growing to 2/3 for a full reversal; equals the circular-arc handle ratio.
float HandleRatio(float cosTurn) {
  float cosHalf = std::sqrt(Mathf::Clamp01((1.0f + cosTurn) * 0.5f));
  return 2.0f / (3.0f * (1.0f + cosHalf));
}

/// Handle ratio at an end whose tangent makes an angle with cosine `cosToChord` with the end
/// chord: the arc through both ends turns by twice that angle.
float EndHandleRatio(float cosToChord) {
  float c = Mathf::Clamp01(cosToChord);
  return HandleRatio(2.0f * c * c - 1.0f);
}

/// Tangent direction at an inner anchor and its handle ratio. The direction runs from the
/// previous to the next point (Catmull-Rom), which leans towards the longer chord and so keeps
/// a short tight turn from swinging the long segments beside it outwards.
void InnerTangent(Vector3 prev, Vector3 at, Vector3 next, Vector3& dir, float& ratio) {
  Vector3 in = (at - prev).Normalized();
  Vector3 out = (next - at).Normalized();
  Vector3 across = next - prev;
  Vector3 bisector = in + out;
  // A full reversal has neither; leaving along the outgoing chord keeps the curve finite.
  if (across.SqrMagnitude() > 1e-12f && Vector3::Dot(across, bisector) > 0.0f) {
    dir = across.Normalized();
  } else {
    dir = bisector.SqrMagnitude() > 1e-12f ? bisector.Normalized() : out;
  }
  ratio = HandleRatio(Vector3::Dot(in, out));
}

/// End tangent: `neighbourDir` (tangent at the other end of the end chord) mirrored about the
/// chord direction `chordDir`, so the end segment is symmetric like a circular arc.
Vector3 EndTangent(Vector3 chordDir, Vector3 neighbourDir) {
  Vector3 mirrored = chordDir * (2.0f * Vector3::Dot(neighbourDir, chordDir)) - neighbourDir;
  return mirrored.SqrMagnitude() > 1e-12f ? mirrored.Normalized() : chordDir;
}

}  // namespace

bool BezierPath::SetPoints(std::span<const Vector3> points) {
  m_Scratch.clear();
  int nonFinite = 0, duplicates = 0;
  for (const Vector3& p : points) {
    if (!IsFinite(p)) {
      ++nonFinite;
    } else if (!m_Scratch.empty() && (p - m_Scratch.back()).SqrMagnitude() <= kMinPointSpacing * kMinPointSpacing) {
      ++duplicates;
    } else {
      m_Scratch.push_back(p);
    }
  }
  if (nonFinite > 0) {
    Log::Error("BezierPath: dropped " + std::to_string(nonFinite) + " point(s) with a non-finite coordinate");
  }
  if (duplicates > 0) {
    Log::Error("BezierPath: dropped " + std::to_string(duplicates) + " duplicate point(s)");
  }
  if (m_Scratch.size() < 2) {
    Log::Error("BezierPath: needs at least two distinct points, got " + std::to_string(m_Scratch.size()) +
               "; path left unchanged");
    return false;
  }
  m_Anchors.assign(m_Scratch.begin(), m_Scratch.end());
  PlaceControls();
  return true;
}

void BezierPath::PlaceControls() {
  const size_t n = m_Anchors.size();
  const std::vector<Vector3>& a = m_Anchors;
  m_Controls.resize(3 * (n - 1) + 1);
  for (size_t i = 0; i < n; ++i) m_Controls[3 * i] = a[i];
  if (n == 2) {
    m_Controls[1] = Vector3::LerpUnclamped(a[0], a[1], 1.0f / 3.0f);
    m_Controls[2] = Vector3::LerpUnclamped(a[0], a[1], 2.0f / 3.0f);
    return;
  }
  Vector3 firstInner, lastInner;
  for (size_t i = 1; i + 1 < n; ++i) {
    Vector3 dir;
    float ratio;
    InnerTangent(a[i - 1], a[i], a[i + 1], dir, ratio);
    m_Controls[3 * i - 1] = a[i] - dir * (Vector3::Distance(a[i - 1], a[i]) * ratio);
    m_Controls[3 * i + 1] = a[i] + dir * (Vector3::Distance(a[i], a[i + 1]) * ratio);
    if (i == 1) firstInner = dir;
    if (i + 2 == n) lastInner = dir;
  }
  Vector3 startDir = (a[1] - a[0]).Normalized();
  Vector3 dir = EndTangent(startDir, firstInner);
  m_Controls[1] = a[0] + dir * (Vector3::Distance(a[0], a[1]) * EndHandleRatio(Vector3::Dot(dir, startDir)));
  Vector3 endDir = (a[n - 1] - a[n - 2]).Normalized();
  dir = EndTangent(endDir, lastInner);
  m_Controls[3 * (n - 1) - 1] =
      a[n - 1] - dir * (Vector3::Distance(a[n - 2], a[n - 1]) * EndHandleRatio(Vector3::Dot(dir, endDir)));
}

std::array<Vector3, 4> BezierPath::Segment(int i) const {
  const Vector3* p = &m_Controls[3 * static_cast<size_t>(i)];
  return {p[0], p[1], p[2], p[3]};
}

Vector3 BezierPath::Evaluate(int i, float t) const {
  const Vector3* p = &m_Controls[3 * static_cast<size_t>(i)];
  float u = 1.0f - t;
  return p[0] * (u * u * u) + p[1] * (3.0f * u * u * t) + p[2] * (3.0f * u * t * t) + p[3] * (t * t * t);
}

Vector3 BezierPath::Derivative(int i, float t) const {
  const Vector3* p = &m_Controls[3 * static_cast<size_t>(i)];
  float u = 1.0f - t;
  return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

namespace {

/// Speed |B'(t)| in double precision.
double Speed(const std::array<Vector3, 4>& p, double t) {
  double u = 1.0 - t;
  double w0 = 3.0 * u * u, w1 = 6.0 * u * t, w2 = 3.0 * t * t;
  double x = w0 * (p[1].x - p[0].x) + w1 * (p[2].x - p[1].x) + w2 * (p[3].x - p[2].x);
  double y = w0 * (p[1].y - p[0].y) + w1 * (p[2].y - p[1].y) + w2 * (p[3].y - p[2].y);
  double z = w0 * (p[1].z - p[0].z) + w1 * (p[2].z - p[1].z) + w2 * (p[3].z - p[2].z);
  return std::sqrt(x * x + y * y + z * z);
}

double GaussLength(const std::array<Vector3, 4>& p, double a, double b) {
  static constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                       0.9061798459386640};
  static constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                         0.2369268850561891};
  double half = 0.5 * (b - a), mid = 0.5 * (a + b), sum = 0.0;
  for (int k = 0; k < 5; ++k) sum += kWeights[k] * Speed(p, mid + half * kNodes[k]);
  return sum * half;
}

double AdaptiveLength(const std::array<Vector3, 4>& p, double a, double b, double whole, int depth) {
  double mid = 0.5 * (a + b);
  double left = GaussLength(p, a, mid), right = GaussLength(p, mid, b);
  if (depth <= 0 || std::fabs(left + right - whole) <= 1e-10 * (left + right) + 1e-12) return left + right;
  return AdaptiveLength(p, a, mid, left, depth - 1) + AdaptiveLength(p, mid, b, right, depth - 1);
}

}  // namespace

double BezierPath::SegmentLength(int i) const {
  std::array<Vector3, 4> p = Segment(i);
  return AdaptiveLength(p, 0.0, 1.0, GaussLength(p, 0.0, 1.0), 12);
}

double BezierPath::Length() const {
  double total = 0.0;
  for (int i = 0; i < NumSegments(); ++i) total += SegmentLength(i);
  return total;
}

void BezierPath::TransformInto(const PathTransform& transform, BezierPath& out) const {
  out.m_Anchors.resize(m_Anchors.size());
  out.m_Controls.resize(m_Controls.size());
  for (size_t i = 0; i < m_Anchors.size(); ++i) out.m_Anchors[i] = transform.TransformPoint(m_Anchors[i]);
  for (size_t i = 0; i < m_Controls.size(); ++i) out.m_Controls[i] = transform.TransformPoint(m_Controls[i]);
}
