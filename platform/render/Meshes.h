#pragma once
// Unit primitive meshes as triangle lists of position + normal: a 1 m box, a 1 m sphere, a
// 2 m capsule and cylinder of 1 m diameter, and a 10 m plane facing +y.
#include <vector>

#include "platform/core/Rendering.h"

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
};

std::vector<MeshVertex> BuildPrimitive(PrimitiveMesh kind);

/// A mesh asset as flat-shaded triangles (each corner takes its triangle's normal); the asset
/// must have no Problem().
std::vector<MeshVertex> BuildFlat(const MeshAsset& mesh);
