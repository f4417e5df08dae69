#include "platform/path/SegmentTree.h"

#include <algorithm>

namespace {

/// Tests one segment against the best hit so far; ties keep the lower segment index.
inline void TestSegment(std::span<const Vector3> v, int32_t i, Vector3 p, SegmentTree::Hit& best) {
  Vector3 a = v[i], ab = v[i + 1] - v[i];
  float len2 = ab.SqrMagnitude();
  float t = len2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
  float d2 = (p - (a + ab * t)).SqrMagnitude();
  if (d2 < best.sqrDistance || (d2 == best.sqrDistance && i < best.segment)) best = {i, t, d2};
}

inline float AxisGap(float lo, float hi, float p) { return p < lo ? lo - p : (p > hi ? p - hi : 0.0f); }

inline float BoxSqrDistance(Vector3 mn, Vector3 mx, Vector3 p) {
  const float dx = AxisGap(mn.x, mx.x, p.x), dy = AxisGap(mn.y, mx.y, p.y), dz = AxisGap(mn.z, mx.z, p.z);
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void SegmentTree::Build(std::span<const Vector3> vertices) {
  m_Nodes.clear();
  m_Segments = 0;
  if (vertices.size() < 2) return;
  const int32_t segments = static_cast<int32_t>(vertices.size() - 1);
  m_Segments = segments;
  // Splits fall on whole leaves, so the tree has exactly this many nodes: reserving the count
  // keeps the recursion from reallocating and the storage from outgrowing the tree.
  const int32_t leaves = (segments + kLeafSize - 1) / kLeafSize;
  const size_t nodes = static_cast<size_t>(2 * leaves - 1);
  if (m_Nodes.capacity() < nodes) {
    m_Nodes.shrink_to_fit();
    m_Nodes.reserve(nodes);
  }
  BuildNode(vertices, 0, segments);
}

int32_t SegmentTree::BuildNode(std::span<const Vector3> v, int32_t start, int32_t count) {
  const int32_t index = static_cast<int32_t>(m_Nodes.size());
  m_Nodes.emplace_back();
  if (count <= kLeafSize) {
    // The segments start..start+count-1 join the vertices start..start+count: their boxes'
    // union is the box of those vertices.
    Vector3 mn = v[start], mx = v[start];
    for (int32_t k = start + 1; k <= start + count; ++k) {
      mn = Vector3::Min(mn, v[k]);
      mx = Vector3::Max(mx, v[k]);
    }
    Node& node = m_Nodes[index];
    node.min = mn;
    node.max = mx;
    node.link = -1 - start;
    return index;
  }
  // The segments of a path lie along it in index order, so an even split of the index range
  // keeps both halves compact without sorting; the answers do not depend on the split. The
  // left half takes the larger half of the leaves, all of them full.
  const int32_t leaves = (count + kLeafSize - 1) / kLeafSize;
  const int32_t half = (leaves + 1) / 2 * kLeafSize;
  BuildNode(v, start, half);
  const int32_t right = BuildNode(v, start + half, count - half);
  // A box holds its children's boxes: the same bounds as a scan of its segments.
  Node& node = m_Nodes[index];
  node.min = Vector3::Min(m_Nodes[index + 1].min, m_Nodes[right].min);
  node.max = Vector3::Max(m_Nodes[index + 1].max, m_Nodes[right].max);
  node.link = right;
  return index;
}

SegmentTree::Hit SegmentTree::Closest(std::span<const Vector3> v, Vector3 p) const {
  Hit best;
  if (m_Nodes.empty()) return best;
  // Depth is at most log2(segments) + 1 and each level leaves at most one node waiting.
  struct Pending {
    int32_t node;
    float sqrDistance;
  };
  Pending stack[64];
  int top = 0;
  stack[top++] = {0, 0.0f};
  while (top > 0) {
    const Pending pending = stack[--top];
    // Equal distances are still visited so that ties resolve as in the scan.
    if (pending.sqrDistance > best.sqrDistance) continue;
    const Node& node = m_Nodes[pending.node];
    if (node.link < 0) {
      const int32_t first = -1 - node.link, end = std::min(first + kLeafSize, m_Segments);
      for (int32_t k = first; k < end; ++k) TestSegment(v, k, p, best);
      continue;
    }
    Pending nearer{pending.node + 1, 0.0f}, farther{node.link, 0.0f};
    nearer.sqrDistance = BoxSqrDistance(m_Nodes[nearer.node].min, m_Nodes[nearer.node].max, p);
    farther.sqrDistance = BoxSqrDistance(m_Nodes[farther.node].min, m_Nodes[farther.node].max, p);
    if (farther.sqrDistance < nearer.sqrDistance) std::swap(nearer, farther);
    if (farther.sqrDistance <= best.sqrDistance) stack[top++] = farther;
    if (nearer.sqrDistance <= best.sqrDistance) stack[top++] = nearer;
  }
  return best;
}

SegmentTree::Hit SegmentTree::ClosestLinear(std::span<const Vector3> v, Vector3 p) {
  Hit best;
  for (int32_t i = 0; i + 1 < static_cast<int32_t>(v.size()); ++i) TestSegment(v, i, p, best);
  return best;
}
