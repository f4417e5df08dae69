// The round primitives' levels of detail: each level is closed with its faces turned outward
// (the renderer culls the inner ones) and its outline stays within kOutlinePixels of the full
// mesh's while the primitive is smaller on screen than the level's threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Meshes.h"

namespace {

struct RoundCase {
  const char* name;
  PrimitiveMesh kind;
  float radius;  // of the round outline, which the screen threshold measures
};
const RoundCase kRound[] = {{"sphere", PrimitiveMesh::Sphere, 0.5f},
                            {"capsule", PrimitiveMesh::Capsule, 0.5f},
                            {"cylinder", PrimitiveMesh::Cylinder, 0.5f}};

// How far the mesh reaches along `dir` (its support function).
float Reach(const std::vector<MeshVertex>& mesh, Vector3 dir) {
  float best = -1e30f;
  for (const MeshVertex& v : mesh) best = std::max(best, v.px * dir.x + v.py * dir.y + v.pz * dir.z);
  return best;
}

TEST(MeshesTest, EveryLevelOfTheRoundPrimitivesTurnsItsFacesOutward) {
  for (const RoundCase& c : kRound)
    for (int level = 0; level < kRoundDetailLevels; ++level) {
      SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
      const std::vector<MeshVertex> mesh = BuildPrimitive(c.kind, level);
      ASSERT_EQ(mesh.size() % 3, 0u);
      int outward = 0, inward = 0;
      for (size_t i = 0; i < mesh.size(); i += 3) {
        const MeshVertex &a = mesh[i], &b = mesh[i + 1], &d = mesh[i + 2];
        const Vector3 ab{b.px - a.px, b.py - a.py, b.pz - a.pz}, ad{d.px - a.px, d.py - a.py, d.pz - a.pz};
        const Vector3 n = Vector3::Cross(ab, ad);
        if (n.Magnitude() < 1e-6f) continue;  // the pole's collapsed corners
        // The corners' normals point out of the solid; the one winding culled must agree.
        const Vector3 out{a.nx + b.nx + d.nx, a.ny + b.ny + d.ny, a.nz + b.nz + d.nz};
        (Vector3::Dot(n, out) < 0 ? outward : inward) += 1;
      }
      EXPECT_GT(outward, 0);
      EXPECT_EQ(inward, 0);
    }
}

TEST(MeshesTest, LowerLevelsKeepTheOutlineWithinAPixelBelowTheirThreshold) {
  // Directions over the whole sphere of view, finer than the finest mesh's segments.
  std::vector<Vector3> directions;
  for (int i = 0; i <= 36; ++i)
    for (int j = 0; j < 144; ++j) {
      const float theta = Mathf::PI * float(i) / 36, phi = 2 * Mathf::PI * float(j) / 144;
      directions.push_back({std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
    }
  for (const RoundCase& c : kRound) {
    const std::vector<MeshVertex> full = BuildPrimitive(c.kind, 0);
    size_t previous = full.size();
    for (int level = 1; level < kRoundDetailLevels; ++level) {
      SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
      const std::vector<MeshVertex> coarse = BuildPrimitive(c.kind, level);
      EXPECT_LT(coarse.size(), previous) << "each level has fewer triangles than the one before";
      previous = coarse.size();
      float worst = 0;
      for (Vector3 dir : directions) worst = std::max(worst, std::fabs(Reach(full, dir) - Reach(coarse, dir)));
      // At the threshold the outline's radius is belowPixels on screen.
      EXPECT_LE(worst / c.radius * kRoundDetails[level].belowPixels, kOutlinePixels);
    }
  }
}

TEST(MeshesTest, TheFullLevelIsTheMeshDrawnUpClose) {
  // 24 segments by 12 rings of two triangles; the cylinder's side and two caps per segment.
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Sphere).size(), size_t(24 * 12 * 6));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Cylinder).size(), size_t(24 * 12));
  EXPECT_EQ(BuildPrimitive(PrimitiveMesh::Box, 3).size(), BuildPrimitive(PrimitiveMesh::Box).size());
}

}  // namespace

namespace {
// A box's eight corners (x, then y, then z) from `low` to `high`, appended to `mesh`, its six
// faces wound outward, or inward when `inward`.
void AddBox(MeshAsset& mesh, Vector3 low, Vector3 high, bool inward = false) {
  const int32_t base = int32_t(mesh.vertices.size());
  for (int k = 0; k < 8; ++k)
    mesh.vertices.push_back({k & 1 ? high.x : low.x, k & 2 ? high.y : low.y, k & 4 ? high.z : low.z});
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : kFaces)
    for (int t : {0, 2}) {
      const int32_t a = base + f[0], b = base + f[t == 0 ? 1 : 2], c = base + f[t == 0 ? 2 : 3];
      mesh.triangles.insert(mesh.triangles.end(), {a, inward ? c : b, inward ? b : c});
    }
}
}  // namespace

TEST(MeshesTest, OnlyClosedOutwardMeshesHaveTheirBackFacesCulled) {
  struct Case {
    const char* name;
    std::function<void(MeshAsset&)> build;
    bool hidden;
  };
  const Case cases[] = {
      {"a box",
       [](MeshAsset& m) {
         AddBox(m, {0, 0, 0}, {1, 1, 1});
       },
       true},
      {"a box turned inside out",
       [](MeshAsset& m) {
         AddBox(m, {0, 0, 0}, {1, 1, 1}, true);
       },
       false},
      {"a box without one face",
       [](MeshAsset& m) {
         AddBox(m, {0, 0, 0}, {1, 1, 1});
         m.triangles.erase(m.triangles.begin() + 6, m.triangles.begin() + 12);
       },
       false},
      {"a face listed twice",
       [](MeshAsset& m) {
         AddBox(m, {0, 0, 0}, {1, 1, 1});
         m.triangles.insert(m.triangles.end(), m.triangles.begin(), m.triangles.begin() + 3);
       },
       false},
      {"a big box and a small one inside out",
       [](MeshAsset& m) {
         AddBox(m, {0, 0, 0}, {2, 2, 2});
         AddBox(m, {5, 0, 0}, {6, 1, 1}, true);
       },
       false},
      {"two boxes meeting at an edge, each with its own corners",
       [](MeshAsset& m) {
         AddBox(m, {0, 0, 0}, {1, 0.02f, 1});
         AddBox(m, {0, 0, 1}, {1, 0.02f, 2});
       },
       true},
      {"a box with a triangle that repeats a corner",
       [](MeshAsset& m) {
         AddBox(m, {-1, -1, -1}, {1, 1, 1});
         m.triangles.insert(m.triangles.end(), {0, 0, 5});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshAsset mesh;
    c.build(mesh);
    ASSERT_EQ(mesh.Problem(), "");
    EXPECT_EQ(HidesItsBackFaces(mesh), c.hidden);
  }
  // The winding it accepts is the box primitive's, whose culled faces the renderer knows.
  MeshAsset box;
  AddBox(box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
  const std::vector<MeshVertex> flat = BuildFlat(box), primitive = BuildPrimitive(PrimitiveMesh::Box);
  for (size_t i = 0; i < flat.size(); i += 3) {
    const Vector3 n{flat[i].nx, flat[i].ny, flat[i].nz};
    const Vector3 centre{(flat[i].px + flat[i + 1].px + flat[i + 2].px) / 3,
                         (flat[i].py + flat[i + 1].py + flat[i + 2].py) / 3,
                         (flat[i].pz + flat[i + 1].pz + flat[i + 2].pz) / 3};
    EXPECT_GT(Vector3::Dot(n, centre), 0) << "a face of the accepted box points in";
  }
  for (size_t i = 0; i < primitive.size(); i += 3) {
    const MeshVertex &a = primitive[i], &b = primitive[i + 1], &d = primitive[i + 2];
    const Vector3 n = Vector3::Cross({b.px - a.px, b.py - a.py, b.pz - a.pz}, {d.px - a.px, d.py - a.py, d.pz - a.pz});
    EXPECT_GT(Vector3::Dot(n, {a.nx, a.ny, a.nz}), 0) << "the primitive box winds the other way";
  }
}
