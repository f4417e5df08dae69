/*
 * Checks ray casts at three levels: a ray against one box, a ray against the colliders of a scene,
 * and a ray made from a screen pixel. The expected values follow from plain geometry, with unit
 * boxes whose front face lies half a unit before their center. Scene tests share a fixture that
 * owns a fresh engine for each test, and the Physics calls act on that engine because it is the
 * current one. The camera tests convert between pixels and world points both ways and finally feed
 * such a ray into a cast.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Raycast.h"
#include "platform/graphics/Rendering.h"
#include "platform/physics/Physics.h"

namespace {
void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// The distance and normal are compared only where a hit is expected; in the other rows they are
// fillers.
struct SlabCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  bool hits;
  float distance;
  Vector3 normal;
};

// A box from (-1, -1, -1) to (1, 1, 1).
constexpr SlabCase kSlabCases[] = {
    {"front face", {0, 0, -5}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
    {"back face", {0, 0, 5}, {0, 0, -1}, 100, true, 4, {0, 0, 1}},
    {"top face", {0.5f, 3, 0.5f}, {0, -1, 0}, 100, true, 2, {0, 1, 0}},
    {"left face", {-4, 0.9f, 0}, {1, 0, 0}, 100, true, 3, {-1, 0, 0}},
    {"diagonal into the corner region", {-3, -3, 0}, {1, 1, 0}, 100, true, 2.0f * std::sqrt(2.0f), {-1, 0, 0}},
    {"parallel beside the box", {0, 2, -5}, {0, 0, 1}, 100, false, 0, {}},
    {"pointing away", {0, 0, -5}, {0, 0, -1}, 100, false, 0, {}},
    {"too short", {0, 0, -5}, {0, 0, 1}, 3.9f, false, 0, {}},
    {"exactly long enough", {0, 0, -5}, {0, 0, 1}, 4, true, 4, {0, 0, -1}},
    {"starting inside", {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
    {"passing a corner outside", {1.5f, 0, -5}, {0, 0, 1}, 100, false, 0, {}},
};

TEST(Raycast, SlabTestOnBounds) {
  // Given as center and size, so a size of 2 reaches from -1 to 1 on each axis.
  const Bounds box{{0, 0, 0}, {2, 2, 2}};
  for (const SlabCase& c : kSlabCases) {
    SCOPED_TRACE(c.name);
    float distance = -1;
    Vector3 normal{9, 9, 9};
    // The diagonal row passes a direction that is not of unit length but expects 2 * sqrt(2), so
    // distance is measured in world units and not in multiples of the direction. That ray meets
    // the x and y faces at the same moment, and the tie goes to x. A limit equal to the distance
    // still hits, while a start inside the box does not.
    const bool hit = Physics::IntersectBounds(Ray(c.origin, c.direction), box, c.maxDistance, distance, normal);
    ASSERT_EQ(hit, c.hits);
    if (!hit) continue;
    EXPECT_NEAR(distance, c.distance, 1e-4f);
    ExpectNear(normal, c.normal);
  }
}

class RaycastScene : public ::testing::Test {
 protected:
  BoxCollider* Box(const char* name, Vector3 at, int32_t layer = 0) {
    SceneObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    o->SetLayer(layer);
    return o->AddComponent<BoxCollider>();
  }
  Engine engine;
};

TEST_F(RaycastScene, ReturnsTheNearestColliderOnTheMaskedLayers) {
  // The farther box is created first, so returning the first collider found would fail.
  BoxCollider* far = Box("Far", {0, 0, 10}, 3);
  BoxCollider* near = Box("Near", {0, 0, 5}, 8);
  const Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
  EXPECT_EQ(hit.collider, near);
  ExpectNear(hit.point, {0, 0, 4.5f});
  EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);

  // The mask leaves out the nearer box on layer 8, so the ray passes through it to the one on
  // layer 3.
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::Of(3)));
  EXPECT_EQ(hit.collider, far);
  ExpectNear(hit.point, {0, 0, 9.5f});

  RaycastHit untouched;
  // A marker value: a cast that misses must leave the hit as it was. The second miss is one of
  // length, since the face at 9.5 lies beyond the limit of 9.
  untouched.distance = -7;
  EXPECT_FALSE(Physics::Raycast(ray, untouched, 100, LayerMask::Of(4)));
  EXPECT_FALSE(Physics::Raycast(ray, untouched, 9, LayerMask::Of(3)));
  EXPECT_EQ(untouched.distance, -7);
  EXPECT_EQ(untouched.collider, nullptr);
}

// The four boxes stand one behind another at 2, 4, 6 and 8, so the collider returned shows exactly
// which ones were skipped.
TEST_F(RaycastScene, SkipsDisabledInactiveAndOptionallyTriggerColliders) {
  BoxCollider* disabled = Box("Disabled", {0, 0, 2});
  disabled->enabled = false;
  Box("Inactive", {0, 0, 4})->sceneObject().SetActive(false);
  BoxCollider* trigger = Box("Trigger", {0, 0, 6});
  trigger->isTrigger = true;
  BoxCollider* solid = Box("Solid", {0, 0, 8});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100));
  EXPECT_EQ(hit.collider, trigger);
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::Everything, false));
  EXPECT_EQ(hit.collider, solid);
}

TEST_F(RaycastScene, ZeroDirectionAndNegativeLengthHitNothing) {
  Box("Box", {0, 0, 0});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 0}), hit, 100));
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit, -1));
  // Layers outside 0 to 31 give an empty mask instead of a shift that C++ leaves undefined. Layer
  // 31 is the sign bit, so its mask is a negative number.
  EXPECT_EQ(LayerMask::Of(32), 0);
  EXPECT_EQ(LayerMask::Of(-1), 0);
  EXPECT_EQ(LayerMask::Of(31), int32_t(0x80000000u));
}

class CameraScene : public ::testing::Test {
 protected:
  CameraScene() {
    engine.screen().width = 540;
    engine.screen().height = 960;
    camera = engine.CreateObject("Camera")->AddComponent<Camera>();
    // Ten units back, so a depth of 10 lands on the plane z = 0 and the expected points can be
    // written as plain x and y.
    camera->transform().SetPosition({0, 0, -10});
  }
  Engine engine;
  Camera* camera;
};

TEST_F(CameraScene, ScreenToWorldPointFollowsTheFieldOfViewAndAspect) {
  // 60 degrees vertical: at depth 10 the picture is 2 * 10 * tan(30) high and 540/960 of that wide.
  const float halfH = 10 * std::tan(30 * Mathf::Deg2Rad), halfW = halfH * 540.0f / 960.0f;
  // At depth 10 the half height is about 5.77 and the half width about 3.25. Pixel (405, 240) is
  // three quarters across and one quarter up, which is half of each: right of the middle and below
  // it.
  struct Case {
    Vector2 pixel;
    Vector3 world;
  } cases[] = {
      {{270, 480}, {0, 0, 0}},
      {{540, 960}, {halfW, halfH, 0}},
      {{0, 0}, {-halfW, -halfH, 0}},
      {{405, 240}, {halfW / 2, -halfH / 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixel.x << "," << c.pixel.y);
    // The third component is depth along the camera's forward axis, not length along the ray, so
    // the corners lie on the same plane as the middle.
    ExpectNear(CameraProjection::ScreenToWorldPoint(*camera, {c.pixel.x, c.pixel.y, 10}), c.world);
    const Ray ray = CameraProjection::ScreenPointToRay(*camera, c.pixel);
    ExpectNear(ray.direction, (c.world - Vector3{0, 0, -10}).Normalized());
    // The ray starts on the near plane.
    EXPECT_NEAR(ray.origin.z, -10 + camera->nearClipPlane, 1e-5f);
  }
}

TEST_F(CameraScene, ProjectionRoundTripsUnderATurnedCamera) {
  camera->transform().SetPositionAndRotation({3, 2, 1}, Quaternion::Euler(20, -35, 10));
  camera->fieldOfView = 45;
  constexpr Vector3 kPoints[] = {{10, 900, 2}, {270, 480, 7.5f}, {530, 15, 30}, {100, 100, 0.5f}};
  for (Vector3 p : kPoints) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    const Vector3 world = CameraProjection::ScreenToWorldPoint(*camera, p);
    ExpectNear(CameraProjection::WorldToScreenPoint(*camera, world), p, 2e-3f);
    // The point lies on the ray through the same pixel.
    const Ray ray = CameraProjection::ScreenPointToRay(*camera, {p.x, p.y});
    const Vector3 toPoint = world - ray.origin;
    // The cross product of two unit vectors vanishes when they are parallel, but also when they
    // are opposite. The dot product after it makes sure the point lies ahead of the ray's start.
    ExpectNear(Vector3::Cross(ray.direction, toPoint.Normalized()), {0, 0, 0}, 1e-4f);
    EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0);
  }
}

TEST_F(CameraScene, RayThroughThePointerHitsTheBoxUnderIt) {
  SceneObject* box = engine.CreateObject("Box");
  box->transform().SetPosition({2, 1, 5});
  box->AddComponent<BoxCollider>();
  // The pixel is taken from the middle of the box's front face, at z 5 - 0.5, so the ray must come
  // back to that same point.
  const Vector3 pixel = CameraProjection::WorldToScreenPoint(*camera, {2, 1, 4.5f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(CameraProjection::ScreenPointToRay(*camera, {pixel.x, pixel.y}), hit, 100));
  ExpectNear(hit.point, {2, 1, 4.5f}, 1e-3f);
  ExpectNear(hit.normal, {0, 0, -1});
}

TEST_F(CameraScene, AnEmptyScreenLogsAndFallsBackToTheForwardAxis) {
  engine.screen().width = 0;
  LogCapture cap;
  const Ray ray = CameraProjection::ScreenPointToRay(*camera, {10, 10});
  ExpectNear(ray.direction, {0, 0, 1});
  // Without pixels the screen position is ignored and only depth counts: 4 units ahead of a camera
  // at z -10 is -6.
  ExpectNear(CameraProjection::ScreenToWorldPoint(*camera, {10, 10, 4}), {0, 0, -6});
  // One error for each of the two calls above; the capture has to exist before they run.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Camera projection: the screen has no pixels"), 2);
}
}  // namespace
