/*
 * Turns shapes into unindexed triangle lists, each corner carrying its own position and normal,
 * and judges which mesh assets can be culled. Primitives are computed and appended to one output
 * vector by helpers that share no state, while assets are expanded through their index list. The
 * culling test works on the asset's indices rather than the expanded list, because it finds
 * neighbours by shared corner numbers.
 */
#include "platform/render/Meshes.h"

#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

namespace {

// Splits along the diagonal a-c, so the corners must follow the rim in order. Their direction sets
// the winding; n is stored as given and not compared with it.
void Quad(std::vector<MeshVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
  for (Vector3 p : {a, b, c, a, c, d}) out.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

void Box(std::vector<MeshVertex>& out) {
  static constexpr Vector3 kAxes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vector3 n : kAxes) {
    // The starting edge must not be parallel to n, or the cross product below is zero, so the y
    // faces start from x. Then u x v = n and the faces wind outward.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    Vector3 v = Vector3::Cross(n, u);
    Vector3 c = n * 0.5f;
    u = u * 0.5f;
    v = v * 0.5f;
    Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
  }
}

// A sphere of `radius` whose two hemispheres are pushed apart by `stretch` along y (a capsule
// when stretch > 0), in `rings` (even) rings of `segments` segments.
void Capsule(std::vector<MeshVertex>& out, float radius, float stretch, int segments, int rings) {
  auto at = [&](int ring, int seg, Vector3& n) {
    float theta = Mathf::PI * float(ring) / float(rings), phi = 2 * Mathf::PI * float(seg) / float(segments);
    n = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    Vector3 p = n * radius;
    p.y += (ring <= rings / 2 ? stretch : -stretch);
    return p;
  };
  // At the poles a whole ring shrinks to a point, so one triangle of each quad there has
  // practically no area. 24 segments and 12 rings give 12 * 24 * 6 = 1728 vertices here.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      Vector3 n[4];
      Vector3 p[4] = {at(r, s, n[0]), at(r + 1, s, n[1]), at(r + 1, s + 1, n[2]), at(r, s + 1, n[3])};
      for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i].x, p[i].y, p[i].z, n[i].x, n[i].y, n[i].z});
    }
  if (stretch <= 0) return;
  // The band between the hemispheres.
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * Mathf::PI * float(s) / float(segments), a1 = 2 * Mathf::PI * float(s + 1) / float(segments);
    Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    Vector3 up{0, stretch, 0};
    Vector3 q[4] = {n0 * radius + up, n0 * radius - up, n1 * radius - up, n1 * radius + up};
    Vector3 qn[4] = {n0, n0, n1, n1};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({q[i].x, q[i].y, q[i].z, qn[i].x, qn[i].y, qn[i].z});
  }
}

// Rim points are stored apart for side and caps, each with its own normal, which keeps the edge
// sharp in shading. A segment adds 12 vertices, so 24 segments give 288.
void Cylinder(std::vector<MeshVertex>& out, int segments) {
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * Mathf::PI * float(s) / float(segments), a1 = 2 * Mathf::PI * float(s + 1) / float(segments);
    Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    Vector3 r0 = n0 * 0.5f, r1 = n1 * 0.5f, up{0, 1, 0};
    Vector3 q[4] = {r0 + up, r0 - up, r1 - up, r1 + up};
    Vector3 qn[4] = {n0, n0, n1, n1};
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({q[i].x, q[i].y, q[i].z, qn[i].x, qn[i].y, qn[i].z});
    // Both caps turn outward like the side, so the closed cylinder can be culled.
    for (float y : {1.0f, -1.0f}) {
      Vector3 c{0, y, 0}, e0 = r0 + Vector3{0, y, 0}, e1 = r1 + Vector3{0, y, 0};
      for (Vector3 p : {c, y > 0 ? e0 : e1, y > 0 ? e1 : e0}) out.push_back({p.x, p.y, p.z, 0, y, 0});
    }
  }
}
}  // namespace

std::vector<MeshVertex> BuildPrimitive(PrimitiveMesh kind, int detail) {
  std::vector<MeshVertex> out;
  // An out-of-range detail, such as -1 or 5, falls back to the full mesh.
  const RoundDetail& d = kRoundDetails[detail >= 0 && detail < kRoundDetailLevels ? detail : 0];
  switch (kind) {
    case PrimitiveMesh::Box: Box(out); break;
    case PrimitiveMesh::Sphere: Capsule(out, 0.5f, 0, d.segments, d.rings); break;
    case PrimitiveMesh::Capsule: Capsule(out, 0.5f, 0.5f, d.segments, d.rings); break;
    case PrimitiveMesh::Cylinder: Cylinder(out, d.segments); break;
    case PrimitiveMesh::Plane: Quad(out, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0}); break;
  }
  return out;
}

std::vector<MeshVertex> BuildFlat(const MeshAsset& mesh) {
  std::vector<MeshVertex> out;
  out.reserve(mesh.triangles.size());
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const Vector3 a = mesh.vertices[size_t(mesh.triangles[i])], b = mesh.vertices[size_t(mesh.triangles[i + 1])],
                  c = mesh.vertices[size_t(mesh.triangles[i + 2])];
    Vector3 n = Vector3::Cross(b - a, c - a);
    const float length = n.Magnitude();
    // A triangle without area has no direction; it gets an upward normal instead of a division by
    // zero.
    n = length > 0 ? n * (1.0f / length) : Vector3{0, 1, 0};
    for (Vector3 p : {a, b, c}) out.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
  }
  return out;
}

bool HidesItsBackFaces(const MeshAsset& mesh) {
  std::vector<std::array<int32_t, 3>> triangles;
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const std::array<int32_t, 3> t{mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
    if (t[0] != t[1] && t[1] != t[2] && t[2] != t[0]) triangles.push_back(t);
  }
  if (triangles.empty()) return false;
  // Each directed edge once, with its reverse in another triangle; the two join one piece.
  std::map<std::pair<int32_t, int32_t>, size_t> edges;
  // Two neighbours wound against each other, or a third triangle on an edge, run the same directed
  // edge twice and fail here.
  for (size_t t = 0; t < triangles.size(); ++t)
    for (int k = 0; k < 3; ++k)
      if (!edges.try_emplace({triangles[t][k], triangles[t][(k + 1) % 3]}, t).second) return false;
  std::vector<size_t> piece(triangles.size());
  std::iota(piece.begin(), piece.end(), size_t(0));
  // Union-find: follows parents to the triangle that stands for the piece, shortening the path on
  // the way.
  auto root = [&](size_t t) {
    while (piece[t] != t) t = piece[t] = piece[piece[t]];
    return t;
  };
  for (const auto& [edge, t] : edges) {
    const auto reverse = edges.find({edge.second, edge.first});
    if (reverse == edges.end()) return false;
    piece[root(t)] = root(reverse->second);
  }
  // Six times each piece's signed volume, from its triangles' cones to the origin.
  std::map<size_t, double> volume;
  for (size_t t = 0; t < triangles.size(); ++t) {
    const Vector3 a = mesh.vertices[size_t(triangles[t][0])], b = mesh.vertices[size_t(triangles[t][1])],
                  c = mesh.vertices[size_t(triangles[t][2])];
    // The triple product a . (b x c); over a closed piece the sum does not depend on where the
    // origin lies. For a tetrahedron at the origin with unit legs only the slanted face counts,
    // giving 1, six times 1/6.
    volume[root(t)] += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                       double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                       double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
  }
  // Judged per piece, since a large outward piece could hide an inward one in a total. The negated
  // test also rejects NaN.
  for (const auto& [p, v] : volume)
    if (!(v > 0)) return false;
  return true;
}
