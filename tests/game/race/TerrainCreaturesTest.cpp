/*
 * Checks how a terrain creature notices, chases and gives up on the player's racer, by running a
 * small scene frame by frame and comparing positions after the steps. CreatureScene builds the
 * manager, level, block, holder, creature and racer; a test alters something about it and then
 * runs frames. The racer's place decides whether the creature's trigger holds it, its type whether
 * it is chased, and the block's collider how far the chase may go. Home, offset and shown model
 * are read at activation, so a test that changes them switches the creature off and on again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/flow/GameManager.h"
#include "game/race/MonsterSlower.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Physics.h"
#include "tests/game/support/GameTestSupport.h"

namespace {
// At a speed of 3 units a second, one frame moves the creature 3 / 60 = 0.05 units, the step the
// distance checks count in.
constexpr float kFrame = 1.0f / 60;
constexpr float kCreatureSpeed = 3.0f;
constexpr float kBlockLength = 20.0f;

/// A manager, a level with the player's racer (its shown model sits 2 units to its right), and
/// one block far down the track carrying a Fire creature 3 units right of its holder.
struct CreatureScene {
  // Declared first because prefs is built from it; members are destroyed in reverse order, so the
  // engine also outlives prefs.
  Engine engine;
  TempPreferences prefs{engine};
  GameManager* manager = nullptr;
  PlayerBehavior* player = nullptr;
  SceneObject* racer = nullptr;
  SceneObject* block = nullptr;
  SceneObject* holder = nullptr;
  SceneObject* creature = nullptr;
  MonsterSlower* slower = nullptr;
  SceneObject* fireModel = nullptr;
  SceneObject* earthModel = nullptr;
  AnimationController* fireAnimator = nullptr;

  explicit CreatureScene(Vector3 blockPosition = {0, 0, 100}, bool withBlockCollider = true) {
    // A fixed seed gives each scene the same random sequence, so a failure can be repeated.
    Random::InitState(7);
    manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    Level* level = engine.CreateObject("Level")->AddComponent<Level>();
    manager->CurrentLevel = level;

    block = engine.CreateObject("Block");
    block->transform().SetPosition(blockPosition);
    if (withBlockCollider) block->AddComponent<BoxCollider>()->size = {10, 1, kBlockLength};
    holder = engine.CreateObject("Holder", &block->transform());
    creature = engine.CreateObject("Creature", &holder->transform());
    // Held inactive until its collider, type, speed and models are set, since activation picks the
    // model and reads the home position.
    creature->SetActive(false);
    creature->transform().SetLocalPosition({3, 0, 0});
    creature->AddComponent<SphereCollider>()->isTrigger = true;
    // The racer starts inside this radius. The tests take it out by placing it at z 60 of the
    // block, far beyond 12 units.
    creature->GetComponent<SphereCollider>()->radius = 12;
    fireModel = engine.CreateObject("FireModel", &creature->transform());
    // The animator sits below the model, as in imported rigs.
    fireAnimator = engine.CreateObject("Rig", &fireModel->transform())->AddComponent<AnimationController>();
    earthModel = engine.CreateObject("EarthModel", &creature->transform());
    // A second animator lets a test tell whether the creature took the one of its own type.
    earthModel->AddComponent<AnimationController>();
    slower = creature->AddComponent<MonsterSlower>();
    slower->SetCreatureType(MonsterType::Fire);
    slower->SetSpeed(kCreatureSpeed);
    slower->Monsters.Add(MonsterType::Fire, fireModel);
    slower->Monsters.Add(MonsterType::Earth, earthModel);
    creature->SetActive(true);

    racer = engine.CreateObject("Racer");
    racer->SetTag("Player");
    racer->AddComponent<Body>();
    racer->AddComponent<BoxCollider>();
    player = racer->AddComponent<PlayerBehavior>();
    player->MonsterType = MonsterType::Earth;
    SceneObject* shown = engine.CreateObject("Shown", &racer->transform());
    // The shown model is set apart from the racer's root so that a creature heading for the root
    // would miss the expected positions.
    shown->transform().SetLocalPosition({2, 0, 0});
    player->ActivatedMonster = shown;
    level->Player = player;
    PlaceRacerAt({3, 0, 0});

    engine.RunFrame(kFrame);  // the manager's first frame loads the (empty) level
    manager->SetGameState(GameStates::Playing);
  }

  /// Places the racer in the block's space (so the creature's trigger is easy to reach).
  void PlaceRacerAt(Vector3 blockLocal) {
    racer->transform().SetPosition(block->transform().TransformPoint(blockLocal));
  }
  Vector3 Home() const { return slower->InitPosition(); }
  Vector3 Local() const { return creature->transform().localPosition(); }
  bool Attacking() const { return fireAnimator->GetBool(MonsterSlower::kAttacking); }
  /// Runs frames until the creature chases; false when it never does.
  bool RunUntilChasing(int frames = 10) {
    // Stops on the first chasing frame, so a caller gets the creature at the very start of its
    // chase.
    for (int i = 0; i < frames && !slower->IsFollowing(); ++i) engine.RunFrame(kFrame);
    return slower->IsFollowing();
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
};

float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
}  // namespace

TEST(MonsterSlowerTest, ChasesOnlyARacerOfAnotherType) {
  struct Case {
    MonsterType racerType;
    bool chases;
  };
  // Equality of type is what spares the racer: even None, which is no creature's match here, is
  // chased by the Fire creature.
  static constexpr Case kCases[] = {
      {MonsterType::Earth, true}, {MonsterType::Water, true}, {MonsterType::None, true}, {MonsterType::Fire, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.racerType));
    CreatureScene s;
    s.player->MonsterType = c.racerType;
    const Vector3 home = s.creature->transform().position();
    int chasingFrames = 0;
    for (int i = 0; i < 30; ++i) {
      const Vector3 before = s.creature->transform().position();
      s.engine.RunFrame(kFrame);
      // The first frames may pass before physics reports the racer in the trigger, so frames
      // without a chase are not measured.
      if (!s.slower->IsFollowing()) continue;
      ++chasingFrames;
      // Each chasing frame moves one speed step towards the point beside the racer's shown model.
      const Vector3 p = s.player->ActivatedMonster->transform().position();
      // TargetPoint is an offset from the shown model, not a place in the world. The goal keeps
      // the creature's own height, so the chase runs in the ground plane.
      const Vector3 goal{p.x + s.slower->TargetPoint().x, before.y, p.z + s.slower->TargetPoint().z};
      const Vector3 expected = Vector3::MoveTowards(before, goal, kCreatureSpeed * kFrame);
      EXPECT_NEAR(Distance(s.creature->transform().position(), expected), 0.0f, 1e-4f);
      const Vector3 forward = s.creature->transform().forward();
      const Vector3 toRacer = Vector3{p.x, 0, p.z} - Vector3{expected.x, 0, expected.z};
      // The creature faces the model itself, not the offset goal. When it stands almost on the
      // model there is no direction to normalise, so the check is skipped.
      if (toRacer.Magnitude() > 1e-3f) {
        EXPECT_GT(Vector3::Dot(forward, toRacer.Normalized()), 0.999f);
      }
    }
    EXPECT_EQ(s.slower->IsFollowing(), c.chases);
    EXPECT_EQ(s.Attacking(), c.chases);
    if (c.chases) {
      // Leaves fewer than 10 of the 30 frames for noticing the racer, so a chase that stutters or
      // starts late fails.
      EXPECT_GT(chasingFrames, 20);
    } else {
      EXPECT_EQ(s.creature->transform().position(), home);
    }
  }
}

TEST(MonsterSlowerTest, WalksHomeWhenTheChaseEnds) {
  struct Case {
    const char* name;
    std::function<void(CreatureScene&)> end;
  };
  // In the first case the racer stays in the trigger, so the chase has to end by the type alone;
  // in the second it ends by the exit.
  const Case kCases[] = {
      {"racer switches to the creature's type inside the trigger",
       [](CreatureScene& s) { s.player->MonsterType = MonsterType::Fire; }},
      {"racer leaves the trigger",
       [](CreatureScene& s) {
         s.PlaceRacerAt({3, 0, 60});
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CreatureScene s;
    ASSERT_TRUE(s.RunUntilChasing());
    // Twenty frames of at most 0.05 units take the creature up to about one unit from home, which
    // leaves a way back to measure.
    s.RunFrames(20);
    ASSERT_TRUE(s.slower->IsFollowing());
    c.end(s);
    s.RunFrames(2);  // covers a physics step
    EXPECT_FALSE(s.slower->IsFollowing());
    EXPECT_FALSE(s.Attacking());
    // From here on every frame brings it one speed step closer until it stands exactly home.
    float distance = Distance(s.Local(), s.Home());
    // Were it already home, the loop below would not run and its checks would pass without testing
    // anything.
    ASSERT_GT(distance, 0.0f);
    for (int i = 0; i < 600 && distance > 0.0f; ++i) {
      s.engine.RunFrame(kFrame);
      const float now = Distance(s.Local(), s.Home());
      // The last step is cut short: from 0.03 units away a step of 0.05 ends at 0, not 0.02 beyond
      // home.
      EXPECT_NEAR(now, std::max(0.0f, distance - kCreatureSpeed * kFrame), 1e-4f);
      distance = now;
      EXPECT_FALSE(s.slower->IsFollowing());
    }
    EXPECT_EQ(s.Local(), s.Home());
  }
}

TEST(MonsterSlowerTest, LeavingItsRangeEndsTheChaseWhileTheRacerStaysInTheTrigger) {
  CreatureScene s;
  ASSERT_TRUE(s.RunUntilChasing());
  // Past the far end of its block, with the racer right on top of it.
  s.creature->transform().SetLocalPosition({3, 0, s.slower->MaxRangeZ() + 1.0f});
  // The racer follows the creature to z 11, one past the range's end at 10, so the trigger still
  // holds it and the range alone must end the chase.
  s.PlaceRacerAt(s.Local());
  const Vector3 before = s.Local();
  s.RunFrames(2);
  EXPECT_FALSE(s.slower->IsFollowing());
  // Out of range the stay steps change nothing: the attack pose holds until the racer leaves.
  EXPECT_TRUE(s.Attacking());
  // The creature walks home all the same: from 11 units away, two steps of 0.05 leave 10.9, which
  // is still out of range.
  EXPECT_NEAR(Distance(s.Local(), s.Home()), Distance(before, s.Home()) - 2 * kCreatureSpeed * kFrame, 1e-4f);
  s.PlaceRacerAt({3, 0, 60});
  s.RunFrames(2);
  EXPECT_FALSE(s.Attacking());
  EXPECT_FALSE(s.slower->IsFollowing());
}

TEST(MonsterSlowerTest, StandsStillOnceTheLevelHasEnded) {
  static constexpr GameStates kEnds[] = {GameStates::GameComplete, GameStates::GameOver, GameStates::Idle};
  for (GameStates end : kEnds) {
    SCOPED_TRACE(static_cast<int>(end));
    CreatureScene s;
    ASSERT_TRUE(s.RunUntilChasing());
    s.RunFrames(10);
    s.manager->SetGameState(end);
    // Taken before another frame runs, so even a single step after the state change would show.
    const Vector3 chasing = s.creature->transform().position();
    s.RunFrames(30);
    EXPECT_EQ(s.creature->transform().position(), chasing);
    // Even once the racer has gone, it does not walk home.
    s.PlaceRacerAt({3, 0, 60});
    s.RunFrames(30);
    EXPECT_EQ(s.creature->transform().position(), chasing);
  }
}

// The range is expressed in the holder's space, so the block's place and yaw drop out, while the
// collider's centre and the holder's offset and scale count.
TEST(MonsterSlowerTest, RangeIsTheBlockLengthWhereverTheBlockStands) {
  struct Case {
    float blockZ, blockYaw, centerZ, holderZ, holderScale;
  };
  static constexpr Case kCases[] = {
      {0, 0, 0, 0, 1},   {100, 0, 0, 0, 1},   {-40, 0, 0, 0, 1}, {250, 0, 2, 0, 1},
      {100, 0, 0, 4, 1}, {100, 180, 2, 0, 1}, {100, 0, 0, 0, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "block z " << c.blockZ << " yaw " << c.blockYaw << " centre " << c.centerZ
                                    << " holder z " << c.holderZ << " scale " << c.holderScale);
    CreatureScene s({0, 0, c.blockZ});
    s.block->transform().SetEulerAngles({0, c.blockYaw, 0});
    s.block->GetComponent<BoxCollider>()->center = {0, 0, c.centerZ};
    s.holder->transform().SetLocalPosition({0, 0, c.holderZ});
    s.holder->transform().SetLocalScale(Vector3::One() * c.holderScale);
    // The scene's constructor has already activated the creature with the plain block, so it is
    // enabled again to work from the changed one.
    s.creature->SetActive(false);
    s.creature->SetActive(true);
    const float half = kBlockLength * 0.5f;
    // The block's end is moved into the holder's space: subtract the holder's z, then divide by
    // its scale. A centre of 2 gives -8 to 12, a holder at z 4 gives -14 to 6, and a scale of 2
    // gives -5 to 5.
    EXPECT_NEAR(s.slower->MinRangeZ(), (c.centerZ - half - c.holderZ) / c.holderScale, 1e-3f);
    EXPECT_NEAR(s.slower->MaxRangeZ(), (c.centerZ + half - c.holderZ) / c.holderScale, 1e-3f);
  }
}

TEST(MonsterSlowerTest, ActivationShowsItsOwnModelAndRereadsHomeAndOffset) {
  CreatureScene s;
  EXPECT_TRUE(s.fireModel->activeSelf());
  EXPECT_FALSE(s.earthModel->activeSelf());
  EXPECT_EQ(s.slower->Animator(), s.fireAnimator);

  bool offsetChanged = false;
  for (int i = 0; i < 40; ++i) {
    const Vector3 previous = s.slower->TargetPoint();
    s.creature->SetActive(false);
    s.creature->transform().SetLocalPosition({float(i), 0, 1});
    // Switched on by hand, so that it is hidden afterwards only if activation hides the models of
    // other types.
    s.earthModel->SetActive(true);
    s.creature->SetActive(true);
    EXPECT_EQ(s.Home(), (Vector3{float(i), 0, 1}));
    EXPECT_FALSE(s.earthModel->activeSelf());
    const Vector3 t = s.slower->TargetPoint();
    EXPECT_LE(std::sqrt(t.x * t.x + t.z * t.z), MonsterSlower::kTargetRadius + 1e-4f);
    // Two draws in a row may agree by chance, so one change in the 40 activations is enough.
    offsetChanged |= !(t == previous);
  }
  EXPECT_TRUE(offsetChanged);
}

TEST(MonsterSlowerTest, WithoutItsBlockColliderItLogsAndStaysHome) {
  // Must exist before the scene, because the error is logged while the scene's constructor
  // activates the creature.
  LogCapture cap;
  CreatureScene s({0, 0, 100}, /*withBlockCollider=*/false);
  EXPECT_TRUE(
      cap.Has(LogLevel::Error, "MonsterSlower: no box collider on the block two levels up; the creature stays home"));
  const Vector3 home = s.creature->transform().position();
  // The Earth racer stands in the trigger the whole time, so with a block collider this creature
  // would give chase.
  s.RunFrames(30);
  EXPECT_FALSE(s.slower->IsFollowing());
  EXPECT_FALSE(s.Attacking());
  EXPECT_EQ(s.creature->transform().position(), home);
}

TEST(MonsterSlowerTest, WithoutAModelOfItsTypeItLogsAndStillChases) {
  LogCapture cap;
  CreatureScene s;
  s.creature->SetActive(false);
  // Ghost has no entry in Monsters, so the lookup fails at the next activation and both models end
  // up hidden.
  s.slower->SetCreatureType(MonsterType::Ghost);
  s.creature->SetActive(true);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "MonsterSlower: no model of type Ghost; the creature shows none"));
  EXPECT_FALSE(s.fireModel->activeSelf());
  EXPECT_FALSE(s.earthModel->activeSelf());
  EXPECT_EQ(s.slower->Animator(), nullptr);
  // The chase has to run with a null animator, so setting the attack pose must cope with there
  // being none.
  EXPECT_TRUE(s.RunUntilChasing());
}
