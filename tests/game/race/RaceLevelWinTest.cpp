// The whole level won: the player's racer meets every kind of block, an obstacle and the finish.
#include <algorithm>
#include <charconv>

#include "tests/game/support/RaceLevelScene.h"

namespace {
constexpr uint64_t kSeed = 1;
constexpr int kMaxFrames = 60 * 120;

bool Playing(const ParticleEffect* e) { return e && e->isPlaying(); }

/// Metric "level_finish" parameters of the one finish report.
nlohmann::ordered_json FinishParameters() {
  nlohmann::ordered_json found;
  int reports = 0;
  for (const SdkEntry& e : SdkRecorder::EntriesOf("metrics"))
    if (e.operation == "ReportEvent" && e.payload.value("name", "") == "level_finish") {
      found = e.payload["parameters"];
      ++reports;
    }
  EXPECT_EQ(reports, 1);
  return found;
}
}  // namespace

TEST(RaceLevel, LoadShowsStickMenAndOfferedFormsStandStill) {
  RaceLevelScene s;
  ASSERT_TRUE(s.Load(kSeed));
  const std::vector<MonsterType> offered = s.generator->AvailabeType;
  ASSERT_EQ(offered.size(), 3u);
  ASSERT_EQ(s.player->Monsters().Count(), 3u);
  // Fire has a second, unlocked form; the others show their first.
  const struct {
    MonsterType type;
    const char* model;
  } forms[] = {{MonsterType::Fire, "Fire1"}, {MonsterType::Earth, "Earth0"}, {MonsterType::Ghost, "Ghost0"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(f.model);
    const Handle<SceneObject>* model = s.player->Monsters().Find(f.type);
    ASSERT_TRUE(model && *model);
    EXPECT_EQ((*model)->Name(), f.model);
    EXPECT_FALSE((*model)->activeSelf());
  }
  for (const char* hidden : {"Fire0", "Fire1", "Earth0", "Ghost0"}) EXPECT_EQ(s.Object(hidden), nullptr) << hidden;
  EXPECT_EQ(s.player->ActivatedMonster.Get(), s.Object("StickMan"));
  EXPECT_EQ(s.Run(s.player->Animator()), 0.0f);
  EXPECT_FALSE(s.player->Follower()->enabled());
  for (EnemyBehavior* enemy : s.enemies) {
    ASSERT_NE(enemy->ActivatedMonster(), nullptr);
    EXPECT_EQ(enemy->ActivatedMonster()->Name(), enemy->Name() + "StickMan");
    EXPECT_FALSE(enemy->Follower()->enabled());
    EXPECT_EQ(s.Run(enemy->Animator()), 0.0f);
  }
  EXPECT_EQ(s.light->m_Light->color, s.light->m_NormalLight);

  s.manager->StartLevel();
  EXPECT_EQ(s.manager->GameState(), GameStates::Playing);
  for (Behaviour* racer : {static_cast<Behaviour*>(s.player), static_cast<Behaviour*>(s.enemies[0])}) {
    SCOPED_TRACE(racer->Name());
    EXPECT_TRUE(racer->GetComponent<PathFollower>()->enabled());
    EXPECT_EQ(racer->GetComponent<PathFollower>()->speed, s.level->SpeedSameType);
  }
  EXPECT_EQ(s.Run(s.player->Animator()), 1.0f);
}

// One racer's view of the race, checked at every block it enters and driven like a player
// would: after a mismatch it lets the slow motion show, then switches to the block's monster,
// except on a Fire block, where it first waits to be held by the obstacle.
TEST(RaceLevel, PlayerRunsEveryKindOfBlockAndWins) {
  RaceLevelScene s;
  ASSERT_TRUE(s.Load(kSeed));
  const std::vector<MonsterType> track = s.TrackTypes();
  ASSERT_GE(std::ranges::count(track, MonsterType::Fire), 1);
  ASSERT_GE(std::ranges::count(track, MonsterType::Ghost), 1);
  ASSERT_GE(std::ranges::count(track, MonsterType::Earth), 1);

  int stateReadsAtWin = -1, indexAtComplete = -1, failed = 0, completed = 0;
  ScopedHandler onState(GameManager::OnGameStateChange, [&] {
    if (GameManager::Instance()->GameState() == GameStates::GameComplete) stateReadsAtWin = GameManager::LevelIndex();
  });
  ScopedHandler onComplete(GameManager::OnLevelComplete, [&] {
    indexAtComplete = GameManager::LevelIndex();
    ++completed;
  });
  ScopedHandler onFailed(GameManager::OnLevelFailed, [&] { ++failed; });
  LogCapture log;

  s.manager->StartLevel();
  const Level& L = *s.level;
  PlayerBehavior& p = *s.player;
  PathFollower& follower = *p.Follower();
  MonsterType lastBlock = p.CurrentBlock();
  int entries = 0, mismatches = 0, holds = 0, ghostThenNormal = 0, noneBlocks = 0;
  bool previousWasGhost = false;
  float analyticsTime = 0.0f;
  int frame = 0;
  while (s.manager->GameState() == GameStates::Playing && frame++ < kMaxFrames) {
    s.Frame();
    if (s.manager->GameState() == GameStates::Playing) analyticsTime += s.engine.deltaTime();
    if (p.CurrentBlock() == lastBlock || s.manager->GameState() != GameStates::Playing) continue;
    const MonsterType block = lastBlock = p.CurrentBlock();
    SCOPED_TRACE(testing::Message() << "block " << entries << " of type " << int(block));
    ++entries;
    const bool dark = block == MonsterType::Ghost;
    EXPECT_EQ(s.light->m_Light->color, dark ? s.light->m_DarkLight : s.light->m_NormalLight);
    if (previousWasGhost && !dark) ++ghostThenNormal;
    previousWasGhost = dark;
    const bool happy = Playing(s.Effect("Happy0")) || Playing(s.Effect("Happy1"));
    const bool sadOrReaction = Playing(s.Effect("Sad")) || Playing(s.Effect("GhostReaction"));

    if (block == MonsterType::None) {
      ++noneBlocks;
      EXPECT_EQ(p.Speed(), L.BasicSpeed);
      EXPECT_FLOAT_EQ(s.Run(p.Animator()), L.BasicSpeed / L.SpeedSameType);
      EXPECT_FALSE(happy);
      EXPECT_FALSE(sadOrReaction);
      EXPECT_EQ(s.haptic->m_TargetTimeScale, 1.0f);
      continue;
    }
    // Every block after the first differs from its neighbour, so the monster chosen for the
    // previous block never suits this one.
    ASSERT_NE(block, p.MonsterType);
    ++mismatches;
    EXPECT_EQ(p.Speed(), L.SpeedDifferentType);
    EXPECT_EQ(follower.speed, L.SpeedDifferentType);
    EXPECT_FLOAT_EQ(s.Run(p.Animator()), L.SpeedDifferentType / L.SpeedSameType);
    EXPECT_FALSE(happy);
    // Ghost blocks have a reaction of their own; the others show the sad emoji.
    EXPECT_EQ(Playing(s.Effect("GhostReaction")), block == MonsterType::Ghost);
    EXPECT_EQ(Playing(s.Effect("Sad")), block != MonsterType::Ghost);
    EXPECT_EQ(s.haptic->m_TargetTimeScale, s.haptic->SlowFactor);
    for (const char* aura : {"FireAura", "EarthAura", "GhostAura"}) EXPECT_FALSE(Playing(s.Effect(aura))) << aura;

    // The slow motion eases the time scale down and the picture loses colour with it.
    float previousScale = s.engine.timeScale();
    for (int i = 0; i < 10; ++i) {
      s.Frame();
      analyticsTime += s.engine.deltaTime();
      EXPECT_LE(s.engine.timeScale(), previousScale);
      EXPECT_FLOAT_EQ(s.grayscale->intensity, std::clamp(1.0f - s.engine.timeScale(), 0.0f, 0.5f));
      previousScale = s.engine.timeScale();
    }
    EXPECT_LT(s.engine.timeScale(), 1.0f);
    EXPECT_GT(s.grayscale->intensity, 0.0f);

    if (block == MonsterType::Fire) {
      // Held by the obstacle: no follower, standing, the distance frozen.
      int waited = 0;
      while (follower.enabled() && waited++ < kMaxFrames) {
        s.Frame();
        analyticsTime += s.engine.deltaTime();
      }
      ASSERT_FALSE(follower.enabled());
      const float heldAt = follower.distanceTravelled;
      for (int i = 0; i < 20; ++i) {
        s.Frame();
        analyticsTime += s.engine.deltaTime();
      }
      EXPECT_EQ(follower.distanceTravelled, heldAt);
      EXPECT_EQ(s.Run(p.Animator()), 0.0f);
      ++holds;
    }
    p.SwitchMonster(block);
    EXPECT_EQ(p.MonsterType, block);
    EXPECT_EQ(p.ActivatedMonster.Get(), p.Monsters().Find(block)->Get());
    EXPECT_TRUE(p.ActivatedMonster->activeSelf());
    EXPECT_FALSE(s.Object("StickMan") && s.Object("StickMan")->activeSelf());
    EXPECT_EQ(p.Speed(), L.SpeedSameType);
    EXPECT_EQ(s.Run(p.Animator()), 1.0f);
    EXPECT_EQ(s.haptic->m_TargetTimeScale, 1.0f);
    EXPECT_TRUE(Playing(s.Effect("Smoke")));
    EXPECT_TRUE(Playing(s.Effect("Happy0")) || Playing(s.Effect("Happy1")));
    EXPECT_FALSE(Playing(s.Effect("Sad")) || Playing(s.Effect("GhostReaction")));
    const char* ownAura = block == MonsterType::Fire    ? "FireAura"
                          : block == MonsterType::Earth ? "EarthAura"
                                                        : "GhostAura";
    EXPECT_TRUE(Playing(s.Effect(ownAura)));
    if (block == MonsterType::Fire) {
      // From the next stay step on, Fire runs through the obstacle.
      const float before = follower.distanceTravelled;
      for (int i = 0; i < 5; ++i) {
        s.Frame();
        analyticsTime += s.engine.deltaTime();
      }
      EXPECT_TRUE(follower.enabled());
      EXPECT_GT(follower.distanceTravelled, before);
      EXPECT_EQ(s.Run(p.Animator()), 1.0f);
    }
  }

  ASSERT_EQ(s.manager->GameState(), GameStates::GameComplete);
  EXPECT_EQ(entries, static_cast<int>(track.size()) - 1);  // the finish line is no block entry
  EXPECT_EQ(noneBlocks, 1);
  EXPECT_EQ(mismatches, entries - 1);
  EXPECT_EQ(holds, std::ranges::count(track, MonsterType::Fire));
  EXPECT_GE(ghostThenNormal, 1);
  EXPECT_EQ(s.Run(p.Animator()), 0.0f);

  // The finish line's diagnostic line holds the distance and nothing else.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, follower.distanceTravelled).ptr;
  EXPECT_TRUE(log.Has(LogLevel::Error, std::string_view(text, size_t(end - text))));
  EXPECT_GT(follower.distanceTravelled, 0.0f);

  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(stateReadsAtWin, 0);
  EXPECT_EQ(indexAtComplete, 1);
  EXPECT_EQ(GameManager::LevelIndex(), 1);
  EXPECT_EQ(s.camera->CameraState(), CameraStates::WinLevel);
  const std::vector<SdkEntry> haptics = SdkRecorder::EntriesOf("haptics");
  ASSERT_FALSE(haptics.empty());
  EXPECT_EQ(haptics.back().operation, "Success");

  const nlohmann::ordered_json finish = FinishParameters();
  EXPECT_EQ(finish.value("level", ""), "1");
  EXPECT_EQ(finish.value("result", ""), "win");
  EXPECT_EQ(finish.value("progress", ""), "100%");
  EXPECT_GE(analyticsTime, 2.0f);
  EXPECT_EQ(finish.value("time", ""), std::to_string(static_cast<int64_t>(analyticsTime)));
  EXPECT_EQ(StoredPreferences::GetInt(OrvaneAnalytics::kLevelProgressKey, 0), 2);

  // A computer racer touching the finish after the win changes nothing.
  const Collider* finishLine = s.FinishLine();
  ASSERT_NE(finishLine, nullptr);
  s.enemies[0]->OnTriggerEnter(const_cast<Collider&>(*finishLine));
  EXPECT_EQ(s.manager->GameState(), GameStates::GameComplete);
  EXPECT_EQ(failed, 0);
}
