/*
 * Draws a random vector inside a box; the symmetric form passes its half-sizes on as bounds.
 */
#include "library/utilities/VectorExtensions.h"

#include "platform/base/Random.h"

Vector3 VectorExtensions::RandomVector3(Vector3 vec, float X, float Y, float Z) {
  return RandomVector3(vec, -X, X, -Y, Y, -Z, Z);
}

Vector3 VectorExtensions::RandomVector3(Vector3, float minX, float maxX, float minY, float maxY, float minZ,
                                        float maxZ) {
  // Separate statements fix the draw order; swapping them changes the vector a given generator
  // state yields.
  const float x = Random::Range(minX, maxX);
  const float y = Random::Range(minY, maxY);
  const float z = Random::Range(minZ, maxZ);
  return {x, y, z};
}
