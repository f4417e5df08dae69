// Single contacts of the racers in the race fixture, fed straight to their trigger steps from
// colliders placed far off the track: switches on a neutral block, the stick man measured by
// the monster type left over from the last switch, obstacles, and a finish after the level
// has already ended.
#include <charconv>

#include "tests/game/support/RaceLevelScene.h"

namespace {
using MT = MonsterType;

bool Playing(const ParticleEffect* e) { return e && e->isPlaying(); }

struct Contacts : RaceLevelScene {
  /// A collider with the tag, off the track; with a Ground of the type for "Block".
  Collider& Make(const char* tag, MT blockType = MT::None) {
    SceneObject* o = engine.CreateObject(std::string("Test") + tag);
    o->SetTag(tag);
    o->transform().SetPosition({0, 1000, 0});
    Collider* c = o->AddComponent<BoxCollider>();
    c->isTrigger = true;
    if (std::string_view(tag) == "Block") o->AddComponent<Ground>()->BlockMonsterType = blockType;
    return *c;
  }
  bool AnyHappy() const { return Playing(Effect("Happy0")) || Playing(Effect("Happy1")); }
};
}  // namespace

TEST(RacerContacts, SwitchOnANeutralBlockChangesTheModelAndPlaysSmokeOnly) {
  Contacts s;
  ASSERT_TRUE(s.Load(1));
  s.manager->StartLevel();
  PlayerBehavior& p = *s.player;
  ASSERT_EQ(p.MonsterType, MT::Earth);
  p.OnTriggerEnter(s.Make("Block", MT::Ghost));  // a mismatch starts slow motion
  ASSERT_EQ(s.haptic->m_TargetTimeScale, s.haptic->SlowFactor);
  p.OnTriggerEnter(s.Make("Block", MT::None));
  EXPECT_EQ(p.Speed(), s.level->BasicSpeed);
  EXPECT_EQ(s.haptic->m_TargetTimeScale, s.haptic->SlowFactor);  // a neutral entry leaves it
  for (const char* e : {"Happy0", "Happy1", "Sad", "GhostReaction", "Smoke"}) s.Effect(e)->Stop();

  p.SwitchMonster(MT::Fire);
  EXPECT_EQ(p.ActivatedMonster.Get(), s.Object("Fire1"));
  EXPECT_TRUE(p.ActivatedMonster->activeSelf());
  EXPECT_EQ(p.Speed(), s.level->BasicSpeed);
  EXPECT_EQ(p.Follower()->speed, s.level->BasicSpeed);
  EXPECT_FLOAT_EQ(s.Run(p.Animator()), s.level->BasicSpeed / s.level->SpeedSameType);
  EXPECT_TRUE(Playing(s.Effect("Smoke")));
  EXPECT_FALSE(s.AnyHappy());
  EXPECT_FALSE(Playing(s.Effect("Sad")) || Playing(s.Effect("GhostReaction")));
  EXPECT_FALSE(Playing(s.Effect("FireAura")));
  // The neutral block's switch does not end slow motion.
  EXPECT_EQ(s.haptic->m_TargetTimeScale, s.haptic->SlowFactor);
}

// The stick man has no type of its own: blocks are compared with the type of the last switch.
TEST(RacerContacts, StickMenAreMeasuredByTheTypeOfTheLastSwitch) {
  struct Case {
    MT block;
    bool same;
  };
  static constexpr Case kCases[] = {{MT::Earth, true}, {MT::Ghost, false}, {MT::Fire, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.block));
    Contacts s;
    ASSERT_TRUE(s.Load(1));
    s.player->SwitchMonster(MT::Earth);
    EnemyBehavior& e = *s.enemies[0];
    e.SwitchMonster(MT::Earth);
    s.player->ResetData();
    e.ResetData();
    s.manager->StartLevel();
    ASSERT_EQ(s.player->ActivatedMonster.Get(), s.Object("StickMan"));
    ASSERT_EQ(e.CurrentMonsterType(), MT::Earth);

    s.player->OnTriggerEnter(s.Make("Block", c.block));
    const Level& L = *s.level;
    EXPECT_EQ(s.player->ActivatedMonster.Get(), s.Object("StickMan"));
    EXPECT_EQ(s.player->Speed(), c.same ? L.SpeedSameType : L.SpeedDifferentType);
    EXPECT_EQ(s.AnyHappy(), c.same);
    EXPECT_EQ(s.haptic->m_TargetTimeScale, c.same ? 1.0f : s.haptic->SlowFactor);

    e.OnTriggerEnter(s.Make("Block", c.block));
    if (c.same) {
      // Its own type keeps the stick man shown and runs at the same-type speed.
      EXPECT_EQ(e.ActivatedMonster()->Name(), "RivalAStickMan");
      EXPECT_EQ(e.Speed(), L.SpeedSameType);
      EXPECT_EQ(s.Run(e.Animator()), 1.0f);
    } else if (c.block == MT::Fire) {
      EXPECT_EQ(e.ActivatedMonster()->Name(), "RivalAFire");
      EXPECT_EQ(e.Speed(), L.SpeedSameType);
    }
  }
}

TEST(RacerContacts, ObstaclesHoldEveryMonsterButFire) {
  struct Case {
    MT monster;
    bool passes;
  };
  static constexpr Case kCases[] = {{MT::Fire, true}, {MT::Earth, false}, {MT::Ghost, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.monster));
    Contacts s;
    ASSERT_TRUE(s.Load(1));
    s.manager->StartLevel();
    Collider& obstacle = s.Make("Obstacle");
    PlayerBehavior& p = *s.player;
    EnemyBehavior& e = *s.enemies[0];
    p.SwitchMonster(c.monster);
    e.SwitchMonster(c.monster);
    p.OnTriggerEnter(obstacle);
    e.OnTriggerEnter(obstacle);
    EXPECT_EQ(p.Follower()->enabled(), c.passes);
    EXPECT_EQ(e.Follower()->enabled(), c.passes);
    for (int step = 0; step < 3; ++step) {
      p.OnTriggerStay(obstacle);
      e.OnTriggerStay(obstacle);
      EXPECT_EQ(p.Follower()->enabled(), c.passes);
      EXPECT_EQ(e.Follower()->enabled(), c.passes);
      EXPECT_EQ(s.Run(p.Animator()), c.passes ? 1.0f : 0.0f);
      EXPECT_EQ(s.Run(e.Animator()), c.passes ? 1.0f : 0.0f);
    }
    // The player gets out by switching to Fire; the computer racer never switches off a block.
    p.SwitchMonster(MT::Fire);
    p.OnTriggerStay(obstacle);
    e.OnTriggerStay(obstacle);
    EXPECT_TRUE(p.Follower()->enabled());
    EXPECT_EQ(s.Run(p.Animator()), 1.0f);
    EXPECT_EQ(e.Follower()->enabled(), c.passes);
  }
}

TEST(RacerContacts, ThePlayersFinishWinsAfterTheLevelHasEnded) {
  Contacts s;
  ASSERT_TRUE(s.Load(1));
  s.manager->StartLevel();
  s.player->Follower()->distanceTravelled = 42.5f;
  s.manager->LevelFailed();
  ASSERT_EQ(s.manager->GameState(), GameStates::GameOver);
  LogCapture log;
  s.player->OnTriggerEnter(s.Make("FinishLine"));
  EXPECT_EQ(s.manager->GameState(), GameStates::GameComplete);
  EXPECT_EQ(GameManager::LevelIndex(), 1);
  EXPECT_EQ(s.Run(s.player->Animator()), 0.0f);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"42.5"});
}

// A scene without a game manager (here: removed mid-race) must not end the process at the
// finish line: each racer stops and the missing manager is reported.
TEST(RacerContacts, AFinishWithoutAGameManagerStopsTheRacerAndReportsIt) {
  Contacts s;
  ASSERT_TRUE(s.Load(1));
  s.manager->StartLevel();
  s.engine.DestroyImmediate(s.manager);
  s.manager = nullptr;
  LogCapture log;
  s.player->OnTriggerEnter(s.Make("FinishLine"));
  EXPECT_EQ(s.Run(s.player->Animator()), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error, "GameManager is NULL"), 1);
  s.enemies[0]->OnTriggerEnter(s.Make("FinishLine"));
  EXPECT_EQ(log.Count(LogLevel::Error, "GameManager is NULL"), 2);
}
