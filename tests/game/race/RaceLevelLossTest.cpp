// The whole level lost: the player never switches, an obstacle holds its non-Fire racer, and a
// computer racer, always Fire on Fire blocks, reaches the finish line first.
#include <algorithm>

#include "tests/game/support/RaceLevelScene.h"

namespace {
// A fixed seed keeps the track the same from run to run, which the checks on its block types rely
// on.
constexpr uint64_t kSeed = 1;
// Upper bound of 7200 frames. A race that never ends leaves the loop still in the playing state
// and fails the game-over assertion instead of hanging.
constexpr int kMaxFrames = 60 * 120;
}  // namespace

TEST(RaceLevel, ComputerRacerFinishingFirstLosesTheLevelOnce) {
  RaceLevelScene s;
  ASSERT_TRUE(s.Load(kSeed));
  // Without a Fire block nothing would hold the player's racer, and the Fire checks in the loop
  // would never run.
  ASSERT_GE(std::ranges::count(s.TrackTypes(), MonsterType::Fire), 1);
  int failed = 0, completed = 0;
  ScopedHandler onFailed(GameManager::OnLevelFailed, [&] { ++failed; });
  ScopedHandler onComplete(GameManager::OnLevelComplete, [&] { ++completed; });

  s.manager->StartLevel();
  const Level& L = *s.level;
  std::vector<MonsterType> lastBlock;
  // Seeded with the block each racer has at the start, so only later changes count as entries.
  for (EnemyBehavior* e : s.enemies) lastBlock.push_back(e->CurrentBlock());
  int enemyEntries = 0, fireEntries = 0;
  for (int frame = 0; s.manager->GameState() == GameStates::Playing && frame < kMaxFrames; ++frame) {
    s.Frame();
    // The frame that ends the level is not examined, since the expected speeds apply to a race in
    // progress.
    if (s.manager->GameState() != GameStates::Playing) break;
    for (size_t i = 0; i < s.enemies.size(); ++i) {
      EnemyBehavior& e = *s.enemies[i];
      // Entries are detected by a change of type, so two neighbouring blocks of one type would
      // count as a single entry.
      if (e.CurrentBlock() == lastBlock[i]) continue;
      const MonsterType block = lastBlock[i] = e.CurrentBlock();
      SCOPED_TRACE(testing::Message() << e.Name() << " on block type " << int(block));
      ++enemyEntries;
      // A neutral block gives the basic speed, a block of the racer's own type the same-type
      // speed, and any other the different-type speed. The run value is that speed over the
      // same-type speed, so a Fire racer on Fire runs at 1.
      const float expected = block == MonsterType::None        ? L.BasicSpeed
                             : block == e.CurrentMonsterType() ? L.SpeedSameType
                                                               : L.SpeedDifferentType;
      EXPECT_EQ(e.Speed(), expected);
      EXPECT_EQ(e.Follower()->speed, expected);
      EXPECT_FLOAT_EQ(s.Run(e.Animator()), expected / L.SpeedSameType);
      if (block == MonsterType::Fire) {
        ++fireEntries;
        EXPECT_EQ(e.CurrentMonsterType(), MonsterType::Fire);
        ASSERT_NE(e.ActivatedMonster(), nullptr);
        // Model names are the racer's name plus the type, for example "RivalAFire" for the racer
        // RivalA.
        EXPECT_EQ(e.ActivatedMonster()->Name(), e.Name() + "Fire");
      }
    }
  }

  ASSERT_EQ(s.manager->GameState(), GameStates::GameOver);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(completed, 0);
  // Guards against an empty pass: with no entries seen, the checks inside the loop would have
  // proved nothing.
  EXPECT_GT(fireEntries, 0);
  EXPECT_GT(enemyEntries, 0);
  // The player's Earth racer still stands at the obstacle of the first Fire block.
  EXPECT_FALSE(s.player->Follower()->enabled());
  EXPECT_EQ(s.player->CurrentBlock(), MonsterType::Fire);
  EXPECT_EQ(s.Run(s.player->Animator()), 0.0f);
  EXPECT_EQ(GameManager::LevelIndex(), 0);
  EXPECT_EQ(s.camera->CameraState(), CameraStates::FailLevel);
  const std::vector<SdkEntry> haptics = SdkRecorder::EntriesOf("haptics");
  ASSERT_FALSE(haptics.empty());
  // Only the last entry is compared, as block contacts earlier in the race may have recorded
  // haptics of their own.
  EXPECT_EQ(haptics.back().operation, "Failure");

  nlohmann::ordered_json finish;
  int reports = 0;
  for (const SdkEntry& e : SdkRecorder::EntriesOf("metrics"))
    if (e.operation == "ReportEvent" && e.payload.value("name", "") == "level_finish") {
      finish = e.payload["parameters"];
      ++reports;
    }
  EXPECT_EQ(reports, 1);
  // The report counts levels from one, so level index 0 appears as "1". The stored progress also
  // stays at 1, because a loss does not advance the index.
  EXPECT_EQ(finish.value("level", ""), "1");
  EXPECT_EQ(finish.value("result", ""), "lose");
  EXPECT_EQ(finish.value("progress", ""), "0%");
  EXPECT_EQ(StoredPreferences::GetInt(OrvaneAnalytics::kLevelProgressKey, 0), 1);

  // Later finish-line contacts of every computer racer find the level over and do nothing.
  const Collider* finishLine = s.FinishLine();
  ASSERT_NE(finishLine, nullptr);
  // The contacts are handed straight to the trigger step. The cast is needed because the scene
  // returns a const collider while the step takes a mutable one.
  for (EnemyBehavior* e : s.enemies) e->OnTriggerEnter(const_cast<Collider&>(*finishLine));
  for (int i = 0; i < 30; ++i) s.Frame();
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(s.manager->GameState(), GameStates::GameOver);
  EXPECT_EQ(GameManager::LevelIndex(), 0);
  EXPECT_EQ(reports, 1);
}

TEST(RaceLevel, SwitchesToTypesWithoutModelsChangeNothing) {
  RaceLevelScene s;
  ASSERT_TRUE(s.Load(kSeed));
  LogCapture log;
  // The level is not started, so the model remembered here is the stick man shown after loading.
  SceneObject* shown = s.player->ActivatedMonster.Get();
  const MonsterType before = s.player->MonsterType;
  s.player->SwitchMonster(MonsterType::Spider);
  EXPECT_EQ(s.player->ActivatedMonster.Get(), shown);
  EXPECT_EQ(s.player->MonsterType, before);
  EXPECT_TRUE(log.Has(LogLevel::Error,
                      "PlayerBehavior: monster type Spider is not offered in this level; the racer stays as it is"));
  EnemyBehavior& enemy = *s.enemies[0];
  SceneObject* enemyShown = enemy.ActivatedMonster();
  const MonsterType enemyBefore = enemy.CurrentMonsterType();
  // The computer racer refuses for a different reason than the player: it has no model for the
  // type, whereas the player's type is not in the level's offer. Each writes its own message, so
  // one capture serves both.
  enemy.SwitchMonster(MonsterType::Void);
  EXPECT_EQ(enemy.ActivatedMonster(), enemyShown);
  EXPECT_EQ(enemy.CurrentMonsterType(), enemyBefore);
  EXPECT_TRUE(log.Has(LogLevel::Error, "EnemyBehavior: no model for monster type Void; the present monster is kept"));
}
