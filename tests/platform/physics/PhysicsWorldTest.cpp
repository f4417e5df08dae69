// The physics world is a part of each engine: its gravity, its bodies and its ray casts belong
// to that engine, whichever engine is current.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Raycast.h"

namespace {
Body* FallingBody(Engine& engine) {
  auto* body = engine.CreateObject("Faller")->AddComponent<Body>();
  body->isKinematic = false;
  body->useGravity = true;
  return body;
}

TEST(PhysicsWorld, GravityIsPerEngineAndTheFacadeReadsTheCurrentOne) {
  Engine moon, earth;  // earth is current: it was made last
  moon.Get<PhysicsWorld>().SetGravity({0, -1.6f, 0});
  EXPECT_FLOAT_EQ(Physics::gravity().y, -9.81f);
  moon.MakeCurrent();
  EXPECT_FLOAT_EQ(Physics::gravity().y, -1.6f);
  Physics::SetGravity({0, -2, 0});
  EXPECT_FLOAT_EQ(moon.Get<PhysicsWorld>().gravity().y, -2.0f);
  EXPECT_FLOAT_EQ(earth.Get<PhysicsWorld>().gravity().y, -9.81f);
}

TEST(PhysicsWorld, EachEngineStepsOnlyItsOwnBodies) {
  Engine a, b;
  a.Get<PhysicsWorld>().SetGravity({0, -10, 0});
  b.Get<PhysicsWorld>().SetGravity({0, 0, 0});
  Body* inA = FallingBody(a);
  Body* inB = FallingBody(b);
  a.RunFrame(0.02f);
  EXPECT_NEAR(inA->velocity.y, -0.2f, 1e-5f);
  EXPECT_NEAR(inA->transform().position().y, -0.004f, 1e-6f);
  EXPECT_FLOAT_EQ(inB->velocity.y, 0.0f) << "a frame of one engine moved a body of another";
  b.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(inB->transform().position().y, 0.0f);
}

TEST(PhysicsWorld, DestroyedBodiesAndCollidersLeaveTheWorld) {
  Engine engine;
  engine.Get<PhysicsWorld>().SetGravity({0, -10, 0});
  Body* kept = FallingBody(engine);
  Body* gone = FallingBody(engine);
  Handle<Body> goneHandle(gone);
  engine.DestroyImmediate(gone);
  ASSERT_FALSE(goneHandle);
  engine.RunFrame(0.02f);  // would touch the freed body if the world still listed it
  engine.RunFrame(0.02f);
  EXPECT_NEAR(kept->velocity.y, -0.4f, 1e-5f);
}

TEST(PhysicsWorld, RaycastSearchesItsOwnEngineWhileAnotherIsCurrent) {
  Engine scene, other;  // other is current
  auto* wall = scene.CreateObject("Wall")->AddComponent<BoxCollider>();
  wall->transform().SetPosition({0, 0, 5});
  const Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(scene.Get<PhysicsWorld>().Raycast(ray, hit, 100));
  EXPECT_EQ(hit.collider, wall);
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_FALSE(Physics::Raycast(ray, hit, 100)) << "the facade casts in the current engine";
  EXPECT_FALSE(other.Get<PhysicsWorld>().Raycast(ray, hit, 100));
  scene.MakeCurrent();
  RaycastHit viaFacade;
  ASSERT_TRUE(Physics::Raycast(ray, viaFacade, 100));
  EXPECT_EQ(viaFacade.collider, wall);
}
}  // namespace
