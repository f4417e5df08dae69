#pragma once
// Rays through the camera's picture and ray casts against collider bounds.
//
// Screen points are pixels of the engine's Screen, origin bottom left. The camera is a
// perspective one with a vertical field of view; depths are measured along its forward axis,
// so every point of one depth lies on a plane facing the camera. Ray casts test the world
// bounds of colliders (a slab test on each box) and ignore a collider the ray starts inside:
// rays only hit surfaces that face them.
#include <cstdint>

#include "platform/base/Math.h"

class Camera;
class Collider;

struct Ray {
  Vector3 origin;
  /// Unit length (the constructor normalises; a zero direction stays zero and hits nothing).
  Vector3 direction;
  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Vector3 point;
  /// Outward unit normal of the face hit.
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
};

/// Layer masks: bit n stands for layer n (0..31).
namespace LayerMask {
inline constexpr int32_t Everything = -1;
/// The mask of one layer; 0 for a layer outside 0..31.
constexpr int32_t Of(int32_t layer) { return layer >= 0 && layer < 32 ? int32_t(uint32_t(1) << layer) : 0; }
}  // namespace LayerMask

namespace CameraProjection {
/// The ray from the camera's near plane through a screen point, in world space.
Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);
/// The world point under a screen point (x, y in pixels) at depth z along the camera's forward.
Vector3 ScreenToWorldPoint(const Camera& camera, Vector3 screenPoint);
/// Screen pixels (x, y) and depth along the forward (z) of a world point.
Vector3 WorldToScreenPoint(const Camera& camera, Vector3 worldPoint);
}  // namespace CameraProjection

namespace Physics {
/// The nearest enabled collider of an active object on a layer of `layerMask` whose bounds the
/// ray enters within `maxDistance`. False (and `hit` untouched) when none; triggers count
/// unless `hitTriggers` is false.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask = LayerMask::Everything,
             bool hitTriggers = true);
/// The slab test alone: the distance at which the ray enters `box`, if it does within
/// `maxDistance` from outside; writes the outward normal of the face entered.
bool IntersectBounds(const Ray& ray, const Bounds& box, float maxDistance, float& distance, Vector3& normal);
}  // namespace Physics
