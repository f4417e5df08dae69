#pragma once
// Random vectors in a box, drawn x, y, z from the shared generator, bounds included.
#include "platform/base/Math.h"

class VectorExtensions {
 public:
  VectorExtensions() = delete;
  /// In [-X, X] x [-Y, Y] x [-Z, Z]; `vec` is not used.
  static Vector3 RandomVector3(Vector3 vec, float X, float Y, float Z);
  /// In [minX, maxX] x [minY, maxY] x [minZ, maxZ]; `vec` is not used.
  static Vector3 RandomVector3(Vector3 vec, float minX, float maxX, float minY, float maxY, float minZ, float maxZ);
};
