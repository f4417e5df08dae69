// The player's mistakes shake the camera in the race fixture: a switch to the wrong monster and
// a gate that holds the racer do, a switch to the right one does not, and motion turned off for
// the whole game stops every shake. Read from the game camera's local position over frames,
// which nothing but a shake moves.
#include <cmath>
#include <functional>

#include "game/effects/Juice.h"
#include "tests/game/support/RaceLevelScene.h"

namespace {
using MT = MonsterType;

struct Mistakes : RaceLevelScene {
  /// Playing, the racer held still, an Earth monster on an Earth block: nothing shakes yet.
  bool Ready() {
    if (!Load(1)) return false;
    manager->StartLevel();
    player->OnTriggerEnter(Make("Block", MT::None));
    player->SwitchMonster(MT::Earth);
    player->OnTriggerEnter(Make("Block", MT::Earth));
    player->Follower()->SetEnabled(false);
    return player->MonsterType == MT::Earth && !camera->IsShaking();
  }
  /// The largest distance of the game camera from its rest over the frames.
  float Swing(int frames) {
    float most = 0;
    for (int i = 0; i < frames; ++i) {
      Frame();
      most = std::max(most, camera->GameCamera->transform().localPosition().Magnitude());
    }
    return most;
  }
};
}  // namespace

TEST(MistakeShake, WrongSwitchesAndGatesShakeTheCameraRightSwitchesDoNot) {
  struct Case {
    const char* name;
    std::function<void(Mistakes&)> act;
    bool shakes;
  };
  const Case kCases[] = {
      {"right switch", [](Mistakes& s) { s.player->SwitchMonster(MT::Earth); }, false},
      {"wrong switch", [](Mistakes& s) { s.player->SwitchMonster(MT::Ghost); }, true},
      {"gate", [](Mistakes& s) { s.player->OnTriggerEnter(s.Make("Obstacle")); }, true},
      {"wrong block", [](Mistakes& s) { s.player->OnTriggerEnter(s.Make("Block", MT::Ghost)); }, true},
      {"neutral block", [](Mistakes& s) { s.player->OnTriggerEnter(s.Make("Block", MT::None)); }, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Mistakes s;
    ASSERT_TRUE(s.Ready());
    ASSERT_EQ(s.Swing(20), 0.0f) << "still before the act";
    c.act(s);
    EXPECT_EQ(s.camera->IsShaking(), c.shakes);
    const float swing = s.Swing(30);
    if (c.shakes) {
      EXPECT_GT(swing, 0.01f);
      EXPECT_LE(swing, s.camera->ShakeData.PositionMagnitude * std::sqrt(2.0f) + 1e-5f);
    } else {
      EXPECT_EQ(swing, 0.0f);
    }
    EXPECT_FALSE(s.camera->IsShaking()) << "over within half a second";
    EXPECT_EQ(s.camera->GameCamera->transform().localPosition(), Vector3::Zero());
  }
}

TEST(MistakeShake, MotionTurnedOffForTheGameStopsTheShake) {
  Mistakes s;
  ASSERT_TRUE(s.Ready());
  Juice::SetMotionAllowed(false);
  s.player->SwitchMonster(MT::Ghost);
  const bool shook = s.camera->IsShaking();
  const float swing = s.Swing(30);
  Juice::SetMotionAllowed(true);
  EXPECT_FALSE(shook);
  EXPECT_EQ(swing, 0.0f);
  s.player->SwitchMonster(MT::Earth);
  s.player->SwitchMonster(MT::Ghost);
  EXPECT_GT(s.Swing(30), 0.01f) << "on again once allowed";
}

// A shake takes no draw from the game's generator, so the computer racers choose as without it.
TEST(MistakeShake, AShakeLeavesTheGamesRandomDrawsAlone) {
  Mistakes s;
  ASSERT_TRUE(s.Ready());
  for (EnemyBehavior* e : s.enemies) e->Follower()->SetEnabled(false);  // no block choices meanwhile
  Random::InitState(99);
  const uint64_t first = Random::Next();
  Random::InitState(99);
  s.player->SwitchMonster(MT::Ghost);
  ASSERT_TRUE(s.camera->IsShaking());
  ASSERT_GT(s.Swing(20), 0.0f);
  EXPECT_EQ(Random::Next(), first);
}
