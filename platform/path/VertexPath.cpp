/*
 * Answers queries on a path that has already been sampled: position, direction and rotation at a
 * distance, and the distance or point nearest to a world position. Distance queries first wrap
 * their input, then find the polyline segment by binary search in m_Cumulative and blend between
 * its two ends. Nearest queries run the other way, from a segment hit back to a distance or a
 * point. Both need m_Vertices and m_Cumulative to match index for index.
 */
#include "platform/path/VertexPath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

float VertexPath::WrapDistance(float distance, EndOfPathInstruction end) const {
  if (!std::isfinite(distance)) {
    Log::Error("VertexPath: distance along the path is not a finite number; using 0");
    return 0.0f;
  }
  const float length = m_Length;
  if (length <= 0.0f) return 0.0f;
  // With length 10, Loop maps 13 to 3, -3 to 7 and 10 itself to 0, so the end reads as the start.
  // Reverse folds a period of 20: 13 gives 7, and -3 becomes 17, then 3.
  switch (end) {
    case EndOfPathInstruction::Loop: {
      float d = std::fmod(distance, length);
      if (d < 0.0f) d += length;
      return d < length ? d : 0.0f;  // d + length may round up to length itself
    }
    case EndOfPathInstruction::Reverse: {
      float d = std::fmod(distance, 2.0f * length);
      if (d < 0.0f) d += 2.0f * length;
      return Mathf::Clamp(d > length ? 2.0f * length - d : d, 0.0f, length);
    }
    case EndOfPathInstruction::Stop:
    default: return Mathf::Clamp(distance, 0.0f, length);
  }
}

// The path must not be empty, which callers check first: with no vertices `last` would be
// negative.
VertexPath::Location VertexPath::Locate(float distance, EndOfPathInstruction end) const {
  const float d = WrapDistance(distance, end);
  const int last = static_cast<int>(m_Cumulative.size()) - 2;
  // First vertex beyond d; the segment starts one before it.
  const int above =
      static_cast<int>(std::upper_bound(m_Cumulative.begin(), m_Cumulative.end(), d) - m_Cumulative.begin());
  // With cumulative lengths 0, 1, 2, d = 1 gives above = 2, so segment 1 at t = 0; d = 2 gives
  // above = 3, and the clamp keeps segment 1, at t = 1.
  const int segment = std::clamp(above - 1, 0, last);
  const float span = m_Cumulative[segment + 1] - m_Cumulative[segment];
  const float t = span > 0.0f ? Mathf::Clamp01((d - m_Cumulative[segment]) / span) : 0.0f;
  return {segment, t};
}

Vector3 VertexPath::PointAtDistance(float distance, EndOfPathInstruction end) const {
  if (IsEmpty()) return Vector3::Zero();
  const Location at = Locate(distance, end);
  return Vector3::LerpUnclamped(m_Vertices[at.segment], m_Vertices[at.segment + 1], at.t);
}

Vector3 VertexPath::DirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (IsEmpty()) return Vector3::Forward();
  const Location at = Locate(distance, end);
  const Vector3 from = Tangent(at.segment);
  Vector3 blended = Vector3::LerpUnclamped(from, Tangent(at.segment + 1), at.t);
  // The threshold is on the squared length, so a blend shorter than 1e-6 counts as cancelled.
  if (blended.SqrMagnitude() > 1e-12f) return blended.Normalized();
  // Opposite tangents at a cusp cancel out; the chord still points the right way.
  Vector3 chord = m_Vertices[at.segment + 1] - m_Vertices[at.segment];
  return chord.SqrMagnitude() > 0.0f ? chord.Normalized() : from;
}

Quaternion VertexPath::RotationAtDistance(float distance, EndOfPathInstruction end) const {
  if (IsEmpty()) return Quaternion::Identity();
  const Quaternion facing = Quaternion::LookRotation(DirectionAtDistance(distance, end), Vector3::Up());
  // About the rotation's own forward, so the direction of travel stays as it is.
  return m_NormalAngle == 0.0f ? facing : facing * Quaternion::AngleAxis(m_NormalAngle, Vector3::Forward());
}

void VertexPath::SetNormalAngle(float degrees) {
  // A NaN stored here would spread into every later rotation.
  if (!std::isfinite(degrees)) {
    Log::Error("VertexPath: normal angle is not a finite number; left unchanged");
    return;
  }
  m_NormalAngle = degrees;
}

// m_Cumulative adds up straight chord lengths and hit.t is a fraction of one chord, so linear
// interpolation gives the distance along the polyline.
float VertexPath::DistanceOf(const SegmentTree::Hit& hit) const {
  if (hit.segment < 0) return 0.0f;
  return Mathf::LerpUnclamped(m_Cumulative[hit.segment], m_Cumulative[hit.segment + 1], hit.t);
}

namespace {
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

float VertexPath::ClosestDistance(Vector3 worldPoint) const {
  if (IsEmpty()) return 0.0f;
  if (!IsFinite(worldPoint)) {
    Log::Error("VertexPath: closest distance asked for a non-finite point; using the start");
    return 0.0f;
  }
  return DistanceOf(m_Tree.Closest(m_Vertices, worldPoint));
}

float VertexPath::ClosestDistanceLinear(Vector3 worldPoint) const {
  if (IsEmpty()) return 0.0f;
  if (!IsFinite(worldPoint)) {
    Log::Error("VertexPath: closest distance asked for a non-finite point; using the start");
    return 0.0f;
  }
  return DistanceOf(SegmentTree::ClosestLinear(m_Vertices, worldPoint));
}

Vector3 VertexPath::ClosestPoint(Vector3 worldPoint) const {
  if (IsEmpty()) return Vector3::Zero();
  if (!IsFinite(worldPoint)) {
    Log::Error("VertexPath: closest point asked for a non-finite point; using the start");
    return m_Vertices.front();
  }
  const SegmentTree::Hit hit = m_Tree.Closest(m_Vertices, worldPoint);
  return Vector3::LerpUnclamped(m_Vertices[hit.segment], m_Vertices[hit.segment + 1], hit.t);
}
