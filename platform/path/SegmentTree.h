#pragma once
// Nearest-segment index over a polyline.
//
// Requirements: exact nearest point on the polyline for any query point, also where the path
// passes close to itself; far fewer segment tests than a scan; rebuild without allocating when
// the polyline does not grow.
// Algorithm: a bounding-volume tree of axis-aligned boxes over runs of consecutive segments
// (a path's segments follow each other in space), each run split in two halves of whole
// leaves, kLeafSize segments per leaf (the last leaf may hold fewer), stored depth first (the
// left child follows its parent) in exactly 2 * leaves - 1 nodes; a box is the union of its
// children's. A node is its box and one index, so a path costs about 3.5 bytes per segment (a
// leaf of 16 answers as fast as two leaves of 8 and their parent, in half the nodes). A query
// walks it nearest box first and skips every box farther than the best segment found so far,
// so the answer is the same as a scan's, ties going to the lower segment index in both.
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/base/Math.h"

class SegmentTree {
 public:
  static constexpr int kLeafSize = 16;

  /// Nearest point on segment `segment` (from vertex segment to segment + 1), at parameter t.
  struct Hit {
    int segment = -1;
    float t = 0.0f;
    float sqrDistance = std::numeric_limits<float>::infinity();
  };

  /// Indexes the segments between consecutive `vertices`; the tree keeps no pointer to them.
  void Build(std::span<const Vector3> vertices);
  /// Nearest segment of the same `vertices` the tree was built from; segment -1 when empty.
  Hit Closest(std::span<const Vector3> vertices, Vector3 point) const;
  /// The same answer by testing every segment: the reference for tests and benchmarks.
  static Hit ClosestLinear(std::span<const Vector3> vertices, Vector3 point);
  int NumNodes() const { return static_cast<int>(m_Nodes.size()); }

 private:
  struct Node {
    Vector3 min, max;
    // Inner node: the index of its right child (always above 0). Leaf: -1 - its first
    // segment; it holds kLeafSize segments or, the last leaf, those up to the end.
    int32_t link = 0;
  };

  int32_t BuildNode(std::span<const Vector3> vertices, int32_t start, int32_t count);

  std::vector<Node> m_Nodes;
  int32_t m_Segments = 0;
};
