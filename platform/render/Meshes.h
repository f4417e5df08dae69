#pragma once
// Unit primitive meshes as triangle lists of position + normal: a 1 m box, a 1 m sphere, a
// 2 m capsule and cylinder of 1 m diameter, and a 10 m plane facing +y.
#include <vector>

#include "platform/graphics/Rendering.h"

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
};

/// Levels of detail of the round primitives (sphere, capsule, cylinder): level 0 is the full
/// mesh; a level may be drawn when the primitive's radius on screen is below its
/// `belowPixels`, where its outline stays within kOutlinePixels of the full one.
struct RoundDetail {
  int segments, rings;  // rings: sphere and capsule only
  float belowPixels;
};
/// A pixel: below it no silhouette in the game reads differently, and each level is taken at
/// twice the size it would be at half a pixel (a software GL pays for every triangle).
inline constexpr float kOutlinePixels = 1.0f;
inline constexpr RoundDetail kRoundDetails[] = {
    {24, 12, 1e30f}, {20, 10, 44}, {16, 8, 28}, {12, 6, 15.8f}, {8, 4, 8.2f}};
inline constexpr int kRoundDetailLevels = int(sizeof(kRoundDetails) / sizeof(kRoundDetails[0]));

/// `detail`: the level of kRoundDetails for the round primitives (the others have only one).
std::vector<MeshVertex> BuildPrimitive(PrimitiveMesh kind, int detail = 0);

/// A mesh asset as flat-shaded triangles (each corner takes its triangle's normal); the asset
/// must have no Problem().
std::vector<MeshVertex> BuildFlat(const MeshAsset& mesh);

/// Whether no face of the mesh can be seen from behind from outside it, so faces turned away
/// may be culled: every piece is closed (each edge joins two triangles that run it opposite
/// ways) and wound outward (it encloses a positive volume). Pieces join only at shared corner
/// indices, so two boxes touching at an edge are two pieces; triangles that repeat a corner are
/// left out. The asset must have no Problem().
bool HidesItsBackFaces(const MeshAsset& mesh);
