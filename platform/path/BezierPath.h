#pragma once
// Smooth open cubic Bezier path through a list of points, in order.
//
// Control points are placed automatically: at an inner point the tangent runs parallel to the
// line from the previous to the next point, and each handle is chord / (3 cos^2(turn / 4)) long. Collinear
// points therefore give a straight, uniformly parametrised line (handles a third of the chord),
// and points spread evenly on a circle give the standard circular-arc cubic. At the two ends the
// tangent mirrors the neighbour's tangent about the end chord, so the end segment continues as a
// circular arc instead of flattening out.
#include <array>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/path/PathTypes.h"

class BezierPath {
 public:
  /// Points closer than this to their predecessor count as duplicates and are dropped.
  static constexpr float kMinPointSpacing = 1e-4f;

  BezierPath() = default;
  explicit BezierPath(std::span<const Vector3> points) { SetPoints(points); }

  /// Rebuilds the path through `points`. Duplicate or non-finite points are dropped with an
  /// error line; fewer than two usable points log an error, return false and keep the old path.
  bool SetPoints(std::span<const Vector3> points);

  bool IsEmpty() const { return m_Controls.empty(); }
  /// The points the path passes through, after dropping bad ones.
  const std::vector<Vector3>& Anchors() const { return m_Anchors; }
  int NumSegments() const { return m_Controls.empty() ? 0 : static_cast<int>(m_Controls.size() / 3); }
  /// Anchor, handle, handle, anchor of segment `i` (0 <= i < NumSegments()).
  std::array<Vector3, 4> Segment(int i) const;
  /// Point of segment `i` at parameter t in [0, 1].
  Vector3 Evaluate(int i, float t) const;
  /// First derivative with respect to t.
  Vector3 Derivative(int i, float t) const;
  /// Arc length of segment `i`, by adaptive Gauss-Legendre quadrature.
  double SegmentLength(int i) const;
  /// Arc length of the whole path.
  double Length() const;

  /// Writes into `out` this path mapped by `transform` (an affine map of a Bezier curve is the
  /// curve of the mapped control points, so the shape is exact). Reuses `out`'s storage.
  void TransformInto(const PathTransform& transform, BezierPath& out) const;

 private:
  void PlaceControls();

  std::vector<Vector3> m_Anchors;
  std::vector<Vector3> m_Controls;  // 3 * segments + 1: anchor, handle, handle, anchor, ...
  std::vector<Vector3> m_Scratch;
};
