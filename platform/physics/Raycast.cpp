#include "platform/physics/Raycast.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Rendering.h"
#include "platform/physics/Physics.h"

namespace {
struct Frustum {
  float tanHalf;  // tangent of half the vertical field of view
  float aspect;   // width over height
  float width, height;
};

/// The camera's view of the screen; false (with an error line) for an empty screen.
bool Describe(const Camera& camera, Frustum& out) {
  const Screen& screen = camera.engine().screen();
  if (screen.width <= 0 || screen.height <= 0) {
    Log::Error("Camera projection: the screen has no pixels", &camera);
    return false;
  }
  out.width = float(screen.width);
  out.height = float(screen.height);
  out.aspect = out.width / out.height;
  out.tanHalf = std::tan(camera.fieldOfViewFor(out.aspect) * Mathf::Deg2Rad * 0.5f);
  return true;
}

/// The direction, in the camera's own frame, through a screen point, scaled to depth 1.
Vector3 ViewDirection(const Frustum& f, Vector2 screen) {
  const float nx = 2.0f * screen.x / f.width - 1.0f, ny = 2.0f * screen.y / f.height - 1.0f;
  return {nx * f.tanHalf * f.aspect, ny * f.tanHalf, 1.0f};
}
}  // namespace

namespace CameraProjection {
Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint) {
  const Transform& t = camera.transform();
  Frustum f;
  if (!Describe(camera, f)) return Ray(t.position(), t.forward());
  const Vector3 local = ViewDirection(f, screenPoint);
  return Ray(t.position() + t.rotation() * (local * camera.nearClipPlane), t.rotation() * local);
}

Vector3 ScreenToWorldPoint(const Camera& camera, Vector3 screenPoint) {
  const Transform& t = camera.transform();
  Frustum f;
  if (!Describe(camera, f)) return t.position() + t.forward() * screenPoint.z;
  return t.position() + t.rotation() * (ViewDirection(f, {screenPoint.x, screenPoint.y}) * screenPoint.z);
}

Vector3 WorldToScreenPoint(const Camera& camera, Vector3 worldPoint) {
  const Transform& t = camera.transform();
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
  Frustum f;
  if (!Describe(camera, f) || std::fabs(local.z) < 1e-7f || f.tanHalf <= 0) return {0, 0, local.z};
  const float nx = local.x / (local.z * f.tanHalf * f.aspect), ny = local.y / (local.z * f.tanHalf);
  return {(nx + 1.0f) * 0.5f * f.width, (ny + 1.0f) * 0.5f * f.height, local.z};
}
}  // namespace CameraProjection

namespace Physics {
bool IntersectBounds(const Ray& ray, const Bounds& box, float maxDistance, float& distance, Vector3& normal) {
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 mn = box.Min(), mx = box.Max();
  const float lo[3] = {mn.x, mn.y, mn.z}, hi[3] = {mx.x, mx.y, mx.z};
  float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int a = 0; a < 3; ++a) {
    if (std::fabs(d[a]) < 1e-12f) {
      // Parallel to this slab: inside it for the whole ray, or never.
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
    float sign = -1;  // entering through the low face, whose normal points down the axis
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = a;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  // Starting inside (or on the far side of) the box is no hit; so is a zero direction.
  if (enterAxis < 0 || enter < 0 || enter > maxDistance || !std::isfinite(enter)) return false;
  distance = enter;
  float n[3] = {0, 0, 0};
  n[enterAxis] = enterSign;
  normal = {n[0], n[1], n[2]};
  return true;
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask, bool hitTriggers) {
  Engine* engine = Engine::CurrentOrNull();
  return engine && engine->Get<PhysicsWorld>().Raycast(ray, hit, maxDistance, layerMask, hitTriggers);
}
}  // namespace Physics

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                           bool hitTriggers) const {
  if (!(maxDistance >= 0) || ray.direction.SqrMagnitude() == 0.0f) return false;
  bool found = false;
  RaycastHit best;
  best.distance = maxDistance;
  // Every collider of an active object, in object order (not only the ones this world steps).
  for (Collider* c : engine_.FindObjectsOfType<Collider>()) {
    if (!c->enabled || c->IsDestroyRequested() || (c->isTrigger && !hitTriggers)) continue;
    if ((uint32_t(layerMask) & uint32_t(LayerMask::Of(c->sceneObject().Layer()))) == 0) continue;
    float distance;
    Vector3 normal;
    if (!Physics::IntersectBounds(ray, c->bounds(), best.distance, distance, normal)) continue;
    if (found && distance >= best.distance) continue;
    found = true;
    best = {ray.GetPoint(distance), normal, distance, c};
  }
  if (found) hit = best;
  return found;
}
