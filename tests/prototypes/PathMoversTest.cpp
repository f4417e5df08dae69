/*
 * Steps an engine one sixtieth of a second at a time and checks where movers tied to a path or
 * target end up, and which way they face. Two fixtures give the reference frame or target a
 * quarter turn, so a mover that mixed up world and local axes would land elsewhere; the minion
 * tests build a path instead. Input, targets and settings are put in place first, RunFrame lets
 * the components act on them, and the transforms are read afterwards. Each test has its own
 * engine, but the cases inside one test share it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "prototypes/PathMovers.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Compares axis by axis, so a failure shows which component is off, and the remaining axes are
// still checked.
void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// A reference frame turned a quarter to the right: its forward is +x, its right is -z.
class CharacterMovementTest : public ::testing::Test {
 protected:
  // The limits count along the frame's right axis, which is world -z: x from -1 to 1 in the frame
  // is world z from 1 to -1.
  CharacterMovementTest() {
    frame = engine.CreateObject("Minion");
    frame->transform().SetEulerAngles({0, 90, 0});
    mover = engine.CreateObject("Character")->AddComponent<CharacterMovement>();
    mover->pathMinionPlayer = &frame->transform();
    mover->limitXMin = -1;
    mover->limitXMax = 1;
  }
  // Gives the mover's position in the frame's coordinates, x sideways and z forward. A world
  // position of (0.08, 0, 0) reads as (0, 0, 0.08).
  Vector3 Local() const { return frame->transform().InverseTransformPoint(mover->transform().position()); }
  Engine engine;
  SceneObject* frame;
  CharacterMovement* mover;
};

TEST_F(CharacterMovementTest, StepsAlongTheReferenceAxesAndFacesTheMove) {
  // At 5 units per second one frame covers 5 / 60 = 0.0833. On a diagonal each axis gets 0.0833 /
  // 1.414 = 0.0589, so the total length stays the same.
  const float s = 5 * kFrame, d = s / std::sqrt(2.0f);
  struct Case {
    const char* name;
    Key keys[2];
    Vector3 localStep;  // right, 0, forward of the reference frame
  } cases[] = {
      {"forward", {Key::W, Key::None}, {0, 0, s}},
      {"right", {Key::D, Key::None}, {s, 0, 0}},
      {"back left, normalised", {Key::S, Key::A}, {-d, 0, -d}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the origin, so that Local() after the frame is the step itself and neither limit is
    // near.
    mover->transform().SetPosition({0, 0, 0});
    for (Key k : c.keys)
      if (k != Key::None) engine.input().QueueKey(k, true);
    engine.RunFrame(kFrame);
    ExpectNear(Local(), c.localStep);
    EXPECT_NEAR(mover->GetSpeedCharacter(), c.localStep.Magnitude(), 1e-5f);
    ExpectNear(mover->transform().forward(), frame->transform().TransformDirection(c.localStep).Normalized());
    // The releases wait in the queue until the next case's frame, which handles them along with
    // its own presses, so its step comes from its own keys alone.
    for (Key k : c.keys)
      if (k != Key::None) engine.input().QueueKey(k, false);
  }
}

TEST_F(CharacterMovementTest, AStepPastALateralLimitIsTakenBackButStillTurns) {
  // One step to the right would reach 0.95 + 0.0833 = 1.0333, past the limit of 1. The mover must
  // end where it began, not be clamped to 1.
  mover->transform().SetPosition(frame->transform().TransformPoint({0.95f, 0, 0}));
  engine.input().QueueKey(Key::D, true);
  engine.RunFrame(kFrame);
  ExpectNear(Local(), {0.95f, 0, 0});
  EXPECT_EQ(mover->GetSpeedCharacter(), 0.0f);
  ExpectNear(mover->transform().forward(), frame->transform().right());

  // Going back inside is allowed at once.
  engine.input().QueueKey(Key::D, false);
  engine.input().QueueKey(Key::A, true);
  engine.RunFrame(kFrame);
  ExpectNear(Local(), {0.95f - 5 * kFrame, 0, 0});

  // Held against the left limit for a second, it never passes it.
  for (int i = 0; i < 60; ++i) {
    // Sixty steps would cover 5 units, but from 0.8667 there is room for only 22: they end at
    // -0.9667, and the 23rd would reach -1.05.
    engine.RunFrame(kFrame);
    ASSERT_GE(Local().x, -1.0f);
  }
  // A refused step is dropped whole, so the mover may stop short of the limit, but by less than
  // one step.
  EXPECT_LT(Local().x, -1.0f + 5 * kFrame);
}

TEST_F(CharacterMovementTest, WithoutInputItNeitherMovesNorTurns) {
  // A heading of 33 degrees matches no axis of the frame, so snapping to a default direction would
  // show.
  mover->transform().SetPositionAndRotation({0.3f, 0, 0.2f}, Quaternion::Euler(0, 33, 0));
  for (int i = 0; i < 5; ++i) engine.RunFrame(kFrame);
  ExpectNear(mover->transform().position(), {0.3f, 0, 0.2f});
  EXPECT_NEAR(mover->transform().eulerAngles().y, 33, 1e-3f);
}

TEST(Minion, SitsOnTheNearestPathPointFacingAlongItWithoutRoll) {
  Engine engine;
  auto* path = engine.CreateObject("Path")->AddComponent<PathCreator>();
  const Vector3 points[] = {{0, 0, 0}, {0, 5, 10}};
  ASSERT_TRUE(path->SetPoints(points));
  SceneObject* target = engine.CreateObject("Target");
  // The target stands 3 units beside the path, at right angles to it, so the nearest path point is
  // (0, 2.5, 5).
  target->transform().SetPosition({3, 2.5f, 5});
  auto* minion = engine.CreateObject("Minion")->AddComponent<Minion>();
  minion->pathCreator = path;
  minion->target = &target->transform();
  // Starts with a roll, so a level result must come from the minion's own update.
  minion->transform().SetEulerAngles({10, 20, 30});
  engine.RunFrame(kFrame);
  ExpectNear(minion->transform().position(), {0, 2.5f, 5}, 1e-3f);
  ExpectNear(minion->transform().forward(), Vector3{0, 5, 10}.Normalized(), 1e-3f);
  EXPECT_NEAR(minion->transform().right().y, 0, 1e-4f);  // no roll

  struct Case {
    Vector3 point;
    bool out;
  } cases[] = {{{9.5f, 2.5f, 5}, true}, {{8.9f, 2.5f, 5}, false}, {{-9.2f, 2.5f, 5}, true}, {{0, 2.5f, 60}, false}};
  // The sideways distance decides, on both sides: 9.5 and -9.2 are out, 8.9 is not, and a point
  // far along z with no sideways offset is still on the road.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x);
    EXPECT_EQ(minion->ItsOutOfTheRoad(c.point), c.out);
    // The call above leaves the point's position relative to the minion in this member. The minion
    // is at x = 0 with its right along +x, so relative and world x agree.
    EXPECT_NEAR(minion->relativePositionFromMinion().x, c.point.x, 1e-3f);
  }
  // No frame runs after this move, so the minion stays put and the Transform overload has to read
  // the new position itself.
  target->transform().SetPosition({-20, 0, 5});
  EXPECT_TRUE(minion->ItsOutOfTheRoad(target->transform()));
}

// On a path whose rotations carry a roll, the minion takes their pitch and yaw and drops the roll.
TEST(Minion, OnARolledPathKeepsThePitchAndYawAndDropsTheRoll) {
  Engine engine;
  auto* path = engine.CreateObject("Path")->AddComponent<PathCreator>();
  path->NormalAngle = 35.0f;
  const Vector3 points[] = {{0, 0, 0}, {3, 2, 10}, {9, 5, 18}};
  ASSERT_TRUE(path->SetPoints(points));
  SceneObject* target = engine.CreateObject("Target");
  target->transform().SetPosition({6, 3, 9});
  auto* minion = engine.CreateObject("Minion")->AddComponent<Minion>();
  minion->pathCreator = path;
  minion->target = &target->transform();
  engine.RunFrame(kFrame);
  const VertexPath& sampled = path->path();
  // The minion sits on the path, so the distance closest to it is its own place along the path,
  // and the rotation there is the one to compare with.
  const Vector3 along =
      sampled.RotationAtDistance(sampled.ClosestDistance(minion->transform().position())).EulerAngles();
  // Euler angles come in 0-360; compared as -180 to 180, so 359.99 is near 0.
  auto turn = [](float degrees) { return std::remainder(degrees, 360.0f); };
  // These three check the setup: without roll, climb and turn in the path, the comparisons below
  // could pass for a minion that ignored its rotation.
  ASSERT_NEAR(turn(along.z), 35.0f, 1e-2f) << "the path itself is rolled";
  ASSERT_GT(std::fabs(turn(along.x)), 5.0f) << "the path climbs there";
  ASSERT_GT(std::fabs(turn(along.y)), 5.0f) << "the path turns there";
  const Vector3 e = minion->transform().eulerAngles();
  // The difference is wrapped, not each angle: 359.99 - 0.01 = 359.98 becomes -0.02.
  EXPECT_NEAR(turn(e.x - along.x), 0.0f, 1e-2f);
  EXPECT_NEAR(turn(e.y - along.y), 0.0f, 1e-2f);
  EXPECT_NEAR(turn(e.z), 0.0f, 1e-2f);
  // Roll turns about the forward axis, so dropping it must leave the direction along the path
  // unchanged.
  ExpectNear(minion->transform().forward(),
             sampled.DirectionAtDistance(sampled.ClosestDistance(minion->transform().position())), 1e-3f);
  EXPECT_NEAR(minion->transform().right().y, 0, 1e-4f);
}

class TransformFollowerTest : public ::testing::Test {
 protected:
  TransformFollowerTest() {
    target = engine.CreateObject("Target");
    target->transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    follower = engine.CreateObject("Follower")->AddComponent<TransformFollower>();
    follower->target = &target->transform();
    follower->offsetPosition = {0, 1, -2};
  }
  Engine engine;
  SceneObject* target;
  TransformFollower* follower;
};

TEST_F(TransformFollowerTest, OffsetsInTheTargetsFrameOrTheWorldAndCopiesItsRotation) {
  // With lookAt off, the rotation is copied from the target instead of being aimed at something.
  follower->lookAt = false;
  struct Case {
    Space space;
    Vector3 position;
  } cases[] = {{Space::Self, {-1, 3, 3}}, {Space::World, {1, 3, 1}}};
  // The target at (1, 2, 3) faces +x. In its own frame the offset goes 2 back along x, giving (-1,
  // 3, 3); in world space it goes 2 back along z, giving (1, 3, 1).
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.space));
    follower->offsetPositionSpace = c.space;
    engine.RunFrame(kFrame);
    ExpectNear(follower->transform().position(), c.position);
    EXPECT_NEAR(Quaternion::Angle(follower->transform().rotation(), target->transform().rotation()), 0, 1e-2f);
  }
}

TEST_F(TransformFollowerTest, LooksAtTheLookAtTargetPlusTheRotationOffset) {
  SceneObject* watched = engine.CreateObject("Watched");
  watched->transform().SetPosition({6, 0, 3});
  follower->targetLookAt = &watched->transform();
  // Added to the watched position as a distance, not as degrees: (6, 0, 3) becomes the aim point
  // (6, 3, 3).
  follower->offsetRotation = {0, 3, 0};
  engine.RunFrame(kFrame);
  // Read back after the frame, so the expected direction does not depend on which offset space is
  // the default.
  const Vector3 at = follower->transform().position();
  ExpectNear(follower->transform().forward(), (Vector3{6, 3, 3} - at).Normalized());
}

TEST_F(TransformFollowerTest, WithoutATargetItOnlyWarnsEveryFrame) {
  follower->target = nullptr;
  follower->transform().SetPosition({7, 7, 7});
  LogCapture cap;
  // The warning repeats with every frame, and the total line count shows that nothing else is
  // logged.
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Missing target ref !"), 3);
  EXPECT_EQ(cap.lines.size(), 3u);
  ExpectNear(follower->transform().position(), {7, 7, 7});
}
}  // namespace
