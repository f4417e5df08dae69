#pragma once
// A mesh from content, drawn flat-shaded by the renderer in its MeshRenderer's colour. Asset file
// (content/assets/NAME.json):
//   {"type": "MeshAsset", "name": NAME, "fields": {"vertices": [[x, y, z], ...],
//                                                 "triangles": [a, b, c, ...]}}
// Vertices are in the object's own space (metres, y up, +z forward); each three entries of
// `triangles` index one triangle's corners.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/base/Math.h"

class MeshAsset : public DataAsset {
  MR_OBJECT(MeshAsset, DataAsset)
 public:
  std::vector<Vector3> vertices;
  std::vector<int32_t> triangles;

  static void Reflect(Reflector& r) {
    r.Field("vertices", &MeshAsset::vertices).Field("triangles", &MeshAsset::triangles);
  }
  /// Why the mesh cannot be drawn (no triangles, a count not a multiple of three, an index
  /// outside the vertices); empty when it can.
  std::string Problem() const {
    if (triangles.empty() || triangles.size() % 3 != 0)
      return "has " + std::to_string(triangles.size()) + " triangle indices, not a positive multiple of three";
    for (int32_t i : triangles)
      if (i < 0 || size_t(i) >= vertices.size())
        return "indexes vertex " + std::to_string(i) + " of " + std::to_string(vertices.size());
    return {};
  }
};
