// Single contacts of the racers in the race fixture, fed straight to their trigger steps from
// colliders placed far off the track: switches on a neutral block, the stick man measured by
// the monster type left over from the last switch, obstacles, and a finish after the level
// has already ended. Then taps a moment before the next block: within the racer's look-ahead a
// tap for that block's monster counts for it (the model changes, the pace on the present block
// stays, "Good!"), any other tap is judged by the block the racer is on, and with no look-ahead
// every tap is.
#include <charconv>

#include "platform/audio/Audio.h"
#include "tests/game/support/RaceLevelScene.h"

namespace {
using MT = MonsterType;

bool Playing(const ParticleEffect* e) { return e && e->isPlaying(); }

struct Contacts : RaceLevelScene {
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

// A level lost on a Ghost block, with every racer showing a monster: the next level starts in
// normal light with only the stick men showing.
TEST(RacerContacts, TheNextLevelStartsInNormalLightWithTheStickMenShowing) {
  Contacts s;
  ASSERT_TRUE(s.Load(1));
  s.manager->StartLevel();
  s.player->OnTriggerEnter(s.Make("Block", MT::Ghost));
  ASSERT_EQ(s.light->m_Light->color, s.light->m_DarkLight);
  s.player->SwitchMonster(MT::Fire);
  Handle<SceneObject> playerModel = s.player->ActivatedMonster;
  ASSERT_TRUE(playerModel && playerModel->activeSelf());
  std::vector<Handle<SceneObject>> enemyModels;
  for (EnemyBehavior* e : s.enemies) {
    e->SwitchMonster(MT::Earth);
    ASSERT_NE(e->ActivatedMonster(), nullptr);
    ASSERT_NE(e->ActivatedMonster()->Name(), e->Name() + "StickMan");
    enemyModels.emplace_back(e->ActivatedMonster());
  }
  s.manager->LevelFailed();
  s.manager->LoadLevel();

  EXPECT_EQ(s.light->m_Light->color, s.light->m_NormalLight);
  ASSERT_TRUE(playerModel);
  EXPECT_FALSE(playerModel->activeSelf());
  EXPECT_EQ(s.player->ActivatedMonster.Get(), s.Object("StickMan"));
  for (const auto& [type, model] : s.player->Monsters()) EXPECT_FALSE(model->activeSelf()) << model->Name();
  for (size_t i = 0; i < s.enemies.size(); ++i) {
    SCOPED_TRACE(s.enemies[i]->Name());
    ASSERT_TRUE(enemyModels[i]);
    EXPECT_FALSE(enemyModels[i]->activeSelf());
    ASSERT_NE(s.enemies[i]->ActivatedMonster(), nullptr);
    EXPECT_EQ(s.enemies[i]->ActivatedMonster()->Name(), s.enemies[i]->Name() + "StickMan");
    EXPECT_TRUE(s.enemies[i]->ActivatedMonster()->activeSelf());
  }
}

// Each racer's slider shows the share of the track it has run, and only while the game is
// played: before the start and after the end it keeps its value.
TEST(RacerContacts, ThePositionSliderShowsTheShareOfTheTrackWhilePlaying) {
  Contacts s;
  ASSERT_TRUE(s.Load(1));
  const float length = s.level->LevelDistanceLength;
  ASSERT_GT(length, 4.0f);
  struct Racer {
    Behaviour* behaviour;
    PathFollower* follower;
    Handle<Slider>* slider;
  };
  const std::vector<Racer> racers = {{s.player, s.player->Follower(), &s.player->PositionSlider},
                                     {s.enemies[0], s.enemies[0]->Follower(), &s.enemies[0]->PositionSlider}};
  std::vector<Slider*> sliders;
  for (const Racer& r : racers) {
    sliders.push_back(s.engine.CreateObject(r.behaviour->Name() + "Slider")->AddComponent<Slider>());
    *r.slider = sliders.back();
  }
  auto place = [&](float share) {
    for (const Racer& r : racers) {
      r.follower->SetEnabled(false);  // the distance stays where the test puts it
      r.follower->distanceTravelled = share * length;
    }
    s.Frame();
  };
  place(0.5f);  // Idle
  for (Slider* slider : sliders) EXPECT_EQ(slider->value(), 0.0f);
  s.manager->StartLevel();
  for (float share : {0.25f, 0.75f}) {
    place(share);
    for (Slider* slider : sliders) EXPECT_NEAR(slider->value(), share, 1e-5f);
  }
  s.manager->LevelFailed();
  place(0.1f);
  for (Slider* slider : sliders) EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
}

// Switching to the monster of the block the player stands on cheers only while the game is
// played.
TEST(RacerContacts, TheHappyEmojiPlaysOnlyWhilePlaying) {
  for (bool playing : {true, false}) {
    SCOPED_TRACE(playing ? "playing" : "after the end");
    Contacts s;
    ASSERT_TRUE(s.Load(1));
    s.manager->StartLevel();
    s.player->OnTriggerEnter(s.Make("Block", MT::Fire));
    if (!playing) s.manager->LevelFailed();
    for (const char* e : {"Happy0", "Happy1", "Sad", "GhostReaction", "Smoke"}) s.Effect(e)->Stop();
    s.player->SwitchMonster(MT::Fire);
    EXPECT_EQ(s.AnyHappy(), playing);
    EXPECT_FALSE(Playing(s.Effect("Sad")));
  }
}

namespace {

struct Counter {
  int right = 0, wrong = 0;
  void Right() { ++right; }
  void Wrong() { ++wrong; }
};

/// Puts the racer's front `before` units short of the block.
void PlaceBefore(PlayerBehavior& player, const Ground& block, float before) {
  const float front = player.GetComponent<Collider>()->bounds().Max().z;
  Vector3 at = player.transform().position();
  at.z += block.Collider->bounds().Min().z - before - front;
  player.transform().SetPosition(at);
}
}  // namespace

TEST(EarlySwitch, ATapBeforeTheNextBlockCountsForItOnlyWithinTheLookAhead) {
  struct Case {
    const char* name;
    float lookAhead, before;
    bool tapsNextType;     // else a type that is neither the present block's nor the next one's
    bool rightMonsterNow;  // the racer runs on the present block with its monster
    bool early;
  };
  static constexpr Case kCases[] = {
      {"well inside", 2.75f, 1.0f, true, true, true},
      {"at the edge", 2.75f, 2.75f, true, true, true},
      {"just outside", 2.75f, 2.9f, true, true, false},
      {"inside, wrong type", 2.75f, 1.0f, false, true, false},
      {"inside, slow on a mismatch", 2.75f, 1.0f, true, false, true},
      {"no look-ahead", 0.0f, 0.5f, true, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RaceLevelScene s;
    ASSERT_TRUE(s.Load(1));
    s.manager->StartLevel();
    PlayerBehavior& p = *s.player;
    p.SwitchLookAhead = c.lookAhead;
    const auto& blocks = s.generator->InstantiatedBlocks();
    ASSERT_GE(blocks.size(), 4u);
    const Ground& present = *blocks[1];
    const Ground& next = *blocks[2];
    const MT here = present.BlockMonsterType, ahead = next.BlockMonsterType;
    ASSERT_NE(here, ahead);
    MT other = MT::None;
    for (MT t : s.generator->AvailabeType)
      if (t != here && t != ahead) other = t;
    ASSERT_NE(other, MT::None) << "the fixture offers three types";

    p.SwitchMonster(c.rightMonsterNow ? here : other);
    p.OnTriggerEnter(*present.Collider);
    const float paceHere = p.Speed();
    ASSERT_EQ(paceHere, c.rightMonsterNow ? s.level->SpeedSameType : s.level->SpeedDifferentType);

    PlaceBefore(p, next, c.before);
    Counter seen;
    PlayerBehavior::OnRightMonster.Add(&seen, &Counter::Right);
    PlayerBehavior::OnWrongMonster.Add(&seen, &Counter::Wrong);
    const MT tapped = c.tapsNextType ? ahead : (c.rightMonsterNow ? other : here);
    const int goodBefore = p.GoodSwitches(), badBefore = p.BadSwitches();
    p.SwitchMonster(tapped);
    PlayerBehavior::OnRightMonster.Remove(Event::Handler::Bind(&seen, &Counter::Right));
    PlayerBehavior::OnWrongMonster.Remove(Event::Handler::Bind(&seen, &Counter::Wrong));

    EXPECT_EQ(p.MonsterType, tapped);
    EXPECT_EQ(p.ActivatedMonster.Get(), p.Monsters().Find(tapped)->Get()) << "the model changes at once";
    if (c.early) {
      EXPECT_EQ(p.Speed(), paceHere) << "the pace on the present block stays";
      EXPECT_EQ(Audio::LastEffect(), "SwitchGood");
      EXPECT_EQ(seen.right, 1);
      EXPECT_EQ(seen.wrong, 0);
      EXPECT_EQ(p.GoodSwitches(), goodBefore + 1);
    } else if (tapped == here) {
      EXPECT_EQ(p.Speed(), s.level->SpeedSameType);
      EXPECT_EQ(Audio::LastEffect(), "SwitchGood");
    } else {
      EXPECT_EQ(p.Speed(), s.level->SpeedDifferentType);
      EXPECT_EQ(Audio::LastEffect(), "SwitchBad");
      EXPECT_EQ(seen.right, 0);
      EXPECT_EQ(seen.wrong, 1);
      EXPECT_EQ(p.BadSwitches(), badBefore + 1);
    }

    // Entering the next block with its monster: full speed and the match chime.
    p.OnTriggerEnter(*next.Collider);
    if (tapped == ahead) {
      EXPECT_EQ(p.Speed(), s.level->SpeedSameType);
      EXPECT_EQ(Audio::LastEffect(), "Match");
    } else {
      EXPECT_EQ(p.Speed(), s.level->SpeedDifferentType);
    }
  }
}

TEST(EarlySwitch, TheLongestMismatchNamesTheBlockTypeRunOnWrongLongest) {
  RaceLevelScene s;
  ASSERT_TRUE(s.Load(1));
  s.manager->StartLevel();
  PlayerBehavior& p = *s.player;
  EXPECT_EQ(p.LongestMismatch(), MT::None);
  // Standing at the start, the racer meets no block but the ones handed to it.
  p.Follower()->SetEnabled(false);
  const auto& blocks = s.generator->InstantiatedBlocks();
  const Ground& first = *blocks[1];
  const Ground& second = *blocks[2];
  const MT a = first.BlockMonsterType, b = second.BlockMonsterType;
  MT wrong = MT::None;
  for (MT t : s.generator->AvailabeType)
    if (t != a && t != b) wrong = t;
  p.SwitchMonster(wrong);
  p.OnTriggerEnter(*first.Collider);
  for (int i = 0; i < 10; ++i) s.Frame();
  p.OnTriggerEnter(*second.Collider);
  for (int i = 0; i < 30; ++i) s.Frame();
  float seconds = 0;
  EXPECT_EQ(p.LongestMismatch(&seconds), b);
  EXPECT_GT(seconds, 0.0f);
  p.SwitchMonster(b);  // right again: the time stops counting
  for (int i = 0; i < 60; ++i) s.Frame();
  float after = 0;
  p.LongestMismatch(&after);
  EXPECT_FLOAT_EQ(after, seconds);
}
