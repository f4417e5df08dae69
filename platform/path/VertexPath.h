#pragma once
// A Bezier path sampled into evenly spaced world-space vertices, answering queries by distance
// along it and by nearness to a world point.
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathTypes.h"
#include "platform/path/SegmentTree.h"

class VertexPath {
 public:
  /// Largest distance between neighbouring vertices unless the caller asks otherwise.
  static constexpr float kDefaultSpacing = 0.1f;
  /// Beyond this many vertices the spacing is widened (with a warning) instead.
  static constexpr int kMaxVertices = 1 << 20;
  /// Largest shortfall of the polyline's length against the curve's, as a fraction; the
  /// spacing shrinks below the requested one where bends need it.
  static constexpr double kLengthTolerance = 5e-4;

  VertexPath() = default;
  explicit VertexPath(std::span<const Vector3> points, float spacing = kDefaultSpacing,
                      const PathTransform& localToWorld = {}) {
    Build(points, spacing, localToWorld);
  }
  VertexPath(const BezierPath& localPath, float spacing, const PathTransform& localToWorld = {}) {
    Build(localPath, spacing, localToWorld);
  }

  /// Builds the Bezier path through `points` (local space) and samples it in world space with
  /// at most `spacing` world units between vertices. On bad input logs an error, returns false
  /// and keeps the previous path. Allocates nothing when the vertex count does not grow.
  bool Build(std::span<const Vector3> points, float spacing = kDefaultSpacing, const PathTransform& localToWorld = {});
  /// Same, from an already built local-space Bezier path.
  bool Build(const BezierPath& localPath, float spacing, const PathTransform& localToWorld = {});

  bool IsEmpty() const { return m_Vertices.empty(); }
  /// Length of the sampled path in world units; 0 when empty.
  float Length() const { return m_Length; }
  int NumVertices() const { return static_cast<int>(m_Vertices.size()); }
  const std::vector<Vector3>& Vertices() const { return m_Vertices; }
  /// Distance along the path of every vertex: 0 first, Length() last.
  const std::vector<float>& CumulativeLengths() const { return m_Cumulative; }
  /// The world-space curve the vertices were sampled from.
  const BezierPath& WorldBezier() const { return m_World; }

  /// World position at `distance` along the path; zero when empty.
  Vector3 PointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// Unit tangent at `distance`, in the direction of increasing distance; +z when empty.
  Vector3 DirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// Rotation facing along the path at `distance` with up as close to +y as possible, then
  /// turned about the direction of travel by the normal angle.
  Quaternion RotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// The path-wide turn, in degrees, of every rotation's up and right about the direction of
  /// travel (a banked or twisted path); 0 by default. Positions and directions do not change.
  float NormalAngle() const { return m_NormalAngle; }
  void SetNormalAngle(float degrees);
  /// Distance along the path of the path point nearest to `worldPoint`; 0 when empty.
  float ClosestDistance(Vector3 worldPoint) const;
  /// The same by scanning every segment: a reference, O(vertices) per query.
  float ClosestDistanceLinear(Vector3 worldPoint) const;
  /// The path point nearest to `worldPoint`; zero when empty.
  Vector3 ClosestPoint(Vector3 worldPoint) const;

  /// Maps any distance into [0, Length()] by the end-of-path behaviour; unknown values clamp.
  float WrapDistance(float distance, EndOfPathInstruction end) const;

 private:
  struct Location {
    int segment;
    float t;
  };
  Location Locate(float distance, EndOfPathInstruction end) const;
  float DistanceOf(const SegmentTree::Hit& hit) const;
  void Sample(float maxSpacing);
  void Walk(int pieces, double total);

  /// Unit tangent at vertex k, from the curve's derivative at the vertex's parameter (the
  /// neighbouring chord at a cusp): worked out when asked rather than stored per vertex.
  Vector3 Tangent(int k) const;

  std::vector<Vector3> m_Vertices;
  std::vector<float> m_Params;         // each vertex's parameter on its segment of m_World
  std::vector<int32_t> m_FirstVertex;  // per segment of m_World: its first vertex
  std::vector<float> m_Cumulative;
  std::vector<double> m_SegmentLengths;  // of m_World, measured once per build
  float m_Length = 0.0f;
  float m_NormalAngle = 0.0f;
  SegmentTree m_Tree;
  BezierPath m_Local;
  BezierPath m_World;
};
