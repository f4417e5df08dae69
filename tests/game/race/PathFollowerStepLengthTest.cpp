// The follower's distance per physics step comes from the step length the engine runs at, so
// slow motion (a lower time scale with a step shortened to match) slows the racers too.
#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/race/PathFollower.h"
#include "tests/game/support/GameTestSupport.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr float kSpeed = 10.0f;

TEST(PathFollower, AdvancesByTheFixedStepItIsGiven) {
  struct Case {
    const char* name;
    float timeScale;
    float fixedStep;
  };
  // The default step is 0.02 s; none of these runs at it.
  static constexpr Case kCases[] = {
      {"finer step", 1.0f, 0.01f},
      {"coarser step", 1.0f, 0.04f},
      {"slow motion at half speed", 0.5f, 0.01f},
      {"slow motion at a quarter", 0.25f, 0.005f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    TempPreferences prefs{engine};
    GameManager* manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    PathCreator* path = engine.CreateObject("Path")->AddComponent<PathCreator>();
    const Vector3 points[] = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    path->SetPoints(points);
    PathFollower* follower = engine.CreateObject("Racer")->AddComponent<PathFollower>();
    follower->pathCreator = path;
    follower->speed = kSpeed;
    engine.SetTimeScale(c.timeScale);
    engine.SetFixedDeltaTime(c.fixedStep);
    engine.RunFrame(kFrame);  // the manager loads the level, the follower subscribes
    manager->StartLevel();
    ASSERT_EQ(follower->distanceTravelled, 0.0f);

    int steps = 0;
    float gameTime = 0.0f;
    for (int i = 0; i < 60; ++i) {
      engine.RunFrame(kFrame);
      steps += engine.physicsStepsLastFrame();
      gameTime += engine.deltaTime();
    }
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(gameTime, c.timeScale, 1e-3f);
    EXPECT_NEAR(follower->distanceTravelled, kSpeed * c.fixedStep * float(steps), 1e-3f);
    // Whatever the step, the distance is speed x game time, give or take the part of a step
    // banked before the start and after the last frame.
    EXPECT_NEAR(follower->distanceTravelled, kSpeed * gameTime, kSpeed * c.fixedStep + 1e-3f);
    EXPECT_NEAR(follower->transform().position().z, follower->distanceTravelled, 1e-3f);
  }
}

}  // namespace
