/*
 * Follows a walker around a triangle of waypoints and checks where it starts, how it moves and
 * what it reports when the setup is wrong. The holder collects its children as waypoints, the
 * walker finds the holder by itself and is placed on its current waypoint in the first frame, and
 * it sets off only once isStart is set. CurrentWayPointID names the waypoint it is heading for and
 * moves on when that one is within reach. Start values must therefore be set before the first
 * RunFrame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "prototypes/WaypointMovers.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Waypoints at (0,0,0), (3,0,0) and (3,0,3) under the object named "Path".
class WaypointTest : public ::testing::Test {
 protected:
  // The children must exist before CollectWaypoints is called, as it gathers those present at that
  // moment. The walker is given no reference to the holder.
  WaypointTest() {
    SceneObject* path = engine.CreateObject("Path");
    holder = path->AddComponent<EditorPathScript>();
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3, 0, 0}, Vector3{3, 0, 3}})
      engine.CreateObject("W", &path->transform())->transform().SetPosition(p);
    holder->CollectWaypoints();
    walker = engine.CreateObject("Walker")->AddComponent<MoveOnPathScript>();
    // A speed of 6 moves 0.1 per frame, so each leg of 3 units takes about 30 frames.
    walker->speed = 6;
    walker->reachDistance = 0.05f;
  }
  Engine engine;
  EditorPathScript* holder;
  MoveOnPathScript* walker;
};

TEST_F(WaypointTest, CollectsTheHoldersChildrenInSiblingOrder) {
  ASSERT_EQ(holder->path_objs.size(), 3u);
  Transform* last = holder->transform().GetChild(2);
  last->SetAsFirstSibling();
  // Collecting again replaces the list: the size stays 3 instead of growing to 6, and the moved
  // child now comes first.
  holder->CollectWaypoints();
  ASSERT_EQ(holder->path_objs.size(), 3u);
  EXPECT_EQ(holder->path_objs[0].Get(), last);
  EXPECT_EQ(holder->theArray.size(), 3u);
}

TEST_F(WaypointTest, StartsAtItsWaypointAndWaitsForIsStart) {
  walker->CurrentWayPointID = 1;
  // With isStart still off, ten frames only place the walker on waypoint 1 and keep it there.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(walker->PathToFollow.Get(), holder);
  EXPECT_EQ(walker->transform().position(), (Vector3{3, 0, 0}));
  EXPECT_EQ(walker->last_position, (Vector3{3, 0, 0}));
  EXPECT_EQ(walker->CurrentWayPointID, 1);
}

TEST_F(WaypointTest, OnTheLastWaypointItGoesOnToTheFirstAndLoops) {
  walker->CurrentWayPointID = 2;
  engine.RunFrame(kFrame);  // placed on waypoint 2
  walker->isStart = true;
  engine.RunFrame(kFrame);  // already within reach of it
  EXPECT_EQ(walker->CurrentWayPointID, 0);

  std::vector<int> visited;
  int previous = walker->CurrentWayPointID;
  // The index changes on arrival, so the previous value is the waypoint just reached. Four
  // arrivals take about 43 + 30 + 30 + 43 = 146 frames; the bound of 200 ends the loop if the
  // walker gets stuck.
  for (int i = 0; i < 200 && visited.size() < 4; ++i) {
    engine.RunFrame(kFrame);
    if (walker->CurrentWayPointID != previous) visited.push_back(previous);
    previous = walker->CurrentWayPointID;
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(WaypointTest, MovesAtItsSpeedAndTurnsTowardsTheWaypoint) {
  walker->isStart = true;
  // Multiplied by the frame time of 1 / 60 this gives 1, so the heading can be checked after a
  // single moving frame.
  walker->rotationSpeed = 60;  // a full turn within one frame
  engine.RunFrame(kFrame);     // on waypoint 0: heads for 1 from now on
  ASSERT_EQ(walker->CurrentWayPointID, 1);
  engine.RunFrame(kFrame);
  EXPECT_NEAR(walker->transform().position().x, 6 * kFrame, 1e-5f);
  EXPECT_NEAR(walker->transform().forward().x, 1, 1e-4f);
  // Arriving exactly leaves no direction to face: the heading stays.
  for (int i = 0; i < 40 && walker->CurrentWayPointID == 1; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(walker->CurrentWayPointID, 2);
  EXPECT_NEAR(walker->transform().forward().x, 1, 1e-4f);
}

TEST_F(WaypointTest, BadStartIndexOrMissingPathAreReported) {
  // There are only waypoints 0 to 2, so 7 must be reported and replaced by 0.
  walker->CurrentWayPointID = 7;
  LogCapture cap;
  engine.RunFrame(kFrame);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "MoveOnPathScript: waypoint 7 does not exist, starting at 0"));
  EXPECT_EQ(walker->CurrentWayPointID, 0);
  EXPECT_EQ(walker->transform().position(), Vector3::Zero());

  Engine empty;
  auto* lost = empty.CreateObject("Walker")->AddComponent<MoveOnPathScript>();
  // Set on purpose, so that staying at the origin is due to the absent path and not to waiting for
  // the start.
  lost->isStart = true;
  cap.Clear();
  empty.RunFrame(kFrame);
  // The second frame shows that the error is logged once, not per frame.
  empty.RunFrame(kFrame);
  EXPECT_EQ(cap.Count(LogLevel::Error, "MoveOnPathScript: no \"Path\" object with waypoints"), 1);
  EXPECT_EQ(lost->transform().position(), Vector3::Zero());
}

TEST(RunnerPathLimiter, LogsItsPositionInThePathsFrameAtStart) {
  Engine engine;
  SceneObject* path = engine.CreateObject("Path");
  path->transform().SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
  auto* limiter = engine.CreateObject("Runner")->AddComponent<RunnerPathLimiter>();
  // Relative to the path this is (0, 0.5, 2). The path's right is world -z and its forward is +x,
  // so the result in its frame is (-2, 0.5, 0).
  limiter->transform().SetPosition({1, 0.5f, 2});
  limiter->path = path;
  LogCapture cap;
  engine.RunFrame(kFrame);
  // A second frame must add no line, since the position is logged only at the start.
  engine.RunFrame(kFrame);
  EXPECT_EQ(cap.Texts(LogLevel::Info), (std::vector<std::string>{"(-2.00, 0.50, 0.00)"}));

  Engine other;
  other.CreateObject("Runner")->AddComponent<RunnerPathLimiter>();
  // The same capture is still active and also catches what this second engine logs.
  other.RunFrame(kFrame);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "RunnerPathLimiter: path is not set"));
}
}  // namespace
