/*
 * Checks how a follower turns speed into distance along a path and distance into a position, using
 * real engine frames on a straight path where distance d lies at z = d. The follower moves in
 * physics steps, and only while the manager is in the Playing state. Level loads and path changes
 * reach it through events it subscribes to in its first frame, so the fixture assigns the path
 * before running that frame. Expected distances are built from the number of physics steps each
 * frame reports, because a frame need not contain exactly one.
 */
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/race/PathFollower.h"
#include "platform/data/SceneFile.h"
#include "tests/game/support/GameTestSupport.h"

namespace {
constexpr float kFrame = 1.0f / 60;

/// A straight path of length 100 along +z, a manager and one follower at speed 10.
struct FollowerScene {
  // Declared before the preferences, which refer to it: members are built in this order and
  // destroyed in reverse, so the engine outlives them.
  Engine engine;
  TempPreferences prefs{engine};
  GameManager* manager = nullptr;
  PathCreator* path = nullptr;
  PathFollower* follower = nullptr;
  float travelled = 0.0f;  // what the steps run so far should have added

  // Without a path the PathCreator object still exists but is not assigned, which lets a test
  // check that nothing subscribed to it.
  explicit FollowerScene(bool withPath = true) {
    manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    path = engine.CreateObject("Path")->AddComponent<PathCreator>();
    const Vector3 points[] = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    path->SetPoints(points);
    SceneObject* racer = engine.CreateObject("Racer");
    racer->transform().SetPosition({3, 4, 5});
    follower = racer->AddComponent<PathFollower>();
    follower->speed = 10.0f;
    // Must happen before the frame below, in which the follower subscribes to the path it has been
    // given.
    if (withPath) follower->pathCreator = path;
    Frame();  // first-frame steps: the manager loads the level, the follower subscribes
  }
  /// One frame; returns the number of physics steps it ran.
  int Frame() {
    engine.RunFrame(kFrame);
    return engine.physicsStepsLastFrame();
  }
  Vector3 Position() const { return follower->transform().position(); }
};
}  // namespace

TEST(PathFollower, StandsStillOutsidePlaying) {
  FollowerScene s;
  const Vector3 start = s.Position();
  for (GameStates state : {GameStates::Idle, GameStates::Paused, GameStates::GameOver, GameStates::GameComplete}) {
    SCOPED_TRACE(int(state));
    s.manager->SetGameState(state);
    int steps = 0;
    for (int i = 0; i < 10; ++i) steps += s.Frame();
    // Standing still proves something only if at least one physics step ran during the ten frames.
    ASSERT_GT(steps, 0);
    EXPECT_EQ(s.follower->distanceTravelled, 0.0f);
    EXPECT_EQ(s.Position(), start);
  }
}

TEST(PathFollower, AdvancesSpeedTimesStepWhilePlaying) {
  FollowerScene s;
  s.manager->StartLevel();
  float expected = 0.0f;
  for (int i = 0; i < 30; ++i) {
    if (i == 15) s.follower->speed = 4.0f;  // only later steps change
    // A frame without a physics step adds nothing. The 30 frames last half a second, so the sum is
    // about 10 * 0.25 + 4 * 0.25 = 3.5, far from the path's end.
    expected += s.follower->speed * s.engine.fixedDeltaTime() * float(s.Frame());
    ASSERT_NEAR(s.follower->distanceTravelled, expected, 1e-4f);
  }
  EXPECT_GT(expected, 0.0f);
  EXPECT_NEAR(Vector3::Distance(s.Position(), {0, 0, expected}), 0.0f, 1e-3f);

  // Disabled: the engine gives no step, the distance stays; enabled again it resumes.
  s.follower->SetEnabled(false);
  // Time spent disabled must not be made up later: the expected distance is left unchanged over
  // these frames.
  for (int i = 0; i < 5; ++i) s.Frame();
  EXPECT_NEAR(s.follower->distanceTravelled, expected, 1e-4f);
  s.follower->SetEnabled(true);
  expected += s.follower->speed * s.engine.fixedDeltaTime() * float(s.Frame());
  EXPECT_NEAR(s.follower->distanceTravelled, expected, 1e-4f);
}

TEST(PathFollower, LevelLoadResetsToTheOrigin) {
  FollowerScene s;
  s.manager->StartLevel();
  for (int i = 0; i < 10; ++i) s.Frame();
  ASSERT_GT(s.follower->distanceTravelled, 0.0f);
  // The reset happens inside this call, so distance and position are checked before another frame
  // runs.
  s.manager->LevelLoaded();
  EXPECT_EQ(s.follower->distanceTravelled, 0.0f);
  EXPECT_EQ(s.Position(), Vector3::Zero());
  s.Frame();  // Idle again: stays at the origin, off the path's first step
  EXPECT_EQ(s.Position(), Vector3::Zero());
}

TEST(PathFollower, PathRebuildReanchorsTheDistance) {
  FollowerScene s;
  s.follower->transform().SetPosition({2, 0, 30});
  s.follower->distanceTravelled = 80.0f;
  const Vector3 shifted[] = {{0, 0, 10}, {0, 0, 60}, {0, 0, 110}};
  // The new path starts at z = 10, so the racer at z = 30 is 30 - 10 = 20 along it and the old
  // distance of 80 is dropped. Its sideways offset of 2 does not count. The change arrives during
  // the call, without a frame.
  s.path->SetPoints(shifted);
  EXPECT_NEAR(s.follower->distanceTravelled, 20.0f, 1e-3f);
  EXPECT_EQ(s.Position(), (Vector3{2, 0, 30}));  // moved only by the next step
}

TEST(PathFollower, EndOfPathBehaviourPlacesDistancesBeyondTheEnd) {
  struct Case {
    EndOfPathInstruction end;
    float distance;
    float z;
  };
  // The path is 100 long. Loop wraps, so 130 gives 30 and 250 gives 50 after two full laps;
  // Reverse runs back from the end, 200 - 130 = 70; Stop holds at 100.
  static constexpr Case kCases[] = {
      {EndOfPathInstruction::Loop, 130.0f, 30.0f},
      {EndOfPathInstruction::Reverse, 130.0f, 70.0f},
      {EndOfPathInstruction::Stop, 130.0f, 100.0f},
      {EndOfPathInstruction::Loop, 250.0f, 50.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.distance);
    FollowerScene s;
    s.follower->endOfPathInstruction = c.end;
    s.manager->StartLevel();
    // Zero speed keeps the chosen distance unchanged while the physics step still places the racer
    // on the path.
    s.follower->speed = 0.0f;
    s.follower->distanceTravelled = c.distance;
    ASSERT_GT(s.Frame(), 0);
    EXPECT_EQ(s.follower->distanceTravelled, c.distance);  // never clamped by the follower
    EXPECT_NEAR(s.Position().z, c.z, 1e-2f);
  }
}

TEST(PathFollower, WithoutAPathItIsInertAndDestroyingUnsubscribes) {
  FollowerScene inert(false);
  inert.manager->StartLevel();
  for (int i = 0; i < 5; ++i) inert.Frame();
  EXPECT_EQ(inert.follower->distanceTravelled, 0.0f);
  EXPECT_EQ(inert.path->PathChangedCount(), 0);

  FollowerScene s;
  EXPECT_EQ(s.path->PathChangedCount(), 1);
  // Binds the same object with a different method. Contains must compare both, or it would take
  // this handler for the one the follower registered.
  const auto handler = Event::Handler::Bind(s.follower, &PathFollower::OnStart);  // any other method
  EXPECT_FALSE(GameManager::OnLevelLoaded.Contains(handler));
  // The event is static and shared by both scenes alive here, so the test compares with the count
  // just before destruction and not with a fixed number.
  const size_t before = GameManager::OnLevelLoaded.Count();
  s.engine.Destroy(&s.follower->sceneObject());
  // Destruction is completed by this frame, and the follower drops both of its subscriptions with
  // it.
  s.Frame();
  EXPECT_EQ(s.path->PathChangedCount(), 0);
  EXPECT_EQ(GameManager::OnLevelLoaded.Count(), before - 1);
}
