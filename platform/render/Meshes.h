#pragma once
// Unit primitive meshes as triangle lists of position + normal: a 1 m box, a 1 m sphere, a
// 2 m capsule and cylinder of 1 m diameter, and a 10 m plane facing +y.
#include <vector>

#include "platform/core/Rendering.h"

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
};

/// `coarse`: the sphere and capsule with half the rings and segments, for when they are small
/// on screen (the other primitives are the same either way).
std::vector<MeshVertex> BuildPrimitive(PrimitiveMesh kind, bool coarse = false);

/// A mesh asset as flat-shaded triangles (each corner takes its triangle's normal); the asset
/// must have no Problem().
std::vector<MeshVertex> BuildFlat(const MeshAsset& mesh);
