/*
 * Generates levels many times in seeded scenes and checks which monster types are offered, how
 * many, and which one leads. The first engine frame after loading already produces an offer, so
 * tests that alter the default types or the progress rows do so before that frame. Later offers
 * come from direct GenerateLevel calls on the same scene, which lets random choices be judged over
 * many draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/level/LevelGenerator.h"
#include "game/progression/ProgressManager.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "tests/game/support/RaceScene.h"

// The fixture offers Fire, Earth, Water and Ice from the start and unlocks Poison (2), Void (5)
// and Ghost (9); a Fire bonus row (4) adds no type.
namespace {
bool Has(const std::vector<MonsterType>& list, MonsterType t) { return std::ranges::find(list, t) != list.end(); }
}  // namespace

TEST(LevelGeneratorCards, CountsAndNewestMonsterByLevel) {
  struct Case {
    int32_t level;
    int32_t minCards, maxCards;
    MonsterType forcedFirst;  // None: nothing forced
    MonsterType neverOffered;
  };
  // The levels sit on both sides of each unlock row, since a row counts only once the level is
  // above it: Poison at 2 is absent at level 2 and leads at level 3.
  static constexpr Case kCases[] = {
      {0, 3, 3, MonsterType::Ice, MonsterType::Poison},  // last default while nothing is unlocked
      {2, 3, 3, MonsterType::Ice, MonsterType::Poison},  // 2 is not below 2
      {3, 4, 4, MonsterType::Poison, MonsterType::Void},
      {5, 4, 4, MonsterType::Poison, MonsterType::Void},  // 5 is not below 5
      {6, 4, 4, MonsterType::Void, MonsterType::Ghost},
      {7, 4, 5, MonsterType::Void, MonsterType::Ghost},
      {9, 4, 5, MonsterType::None, MonsterType::Ghost},  // at the last row's level: no newest forced
      {10, 4, 5, MonsterType::None, MonsterType::Spider},
      {11, 4, 5, MonsterType::None, MonsterType::Spider},
      {12, 5, 5, MonsterType::None, MonsterType::Spider},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    RaceScene scene;
    ASSERT_TRUE(scene.Load(c.level, 100 + c.level));
    scene.engine.RunFrame(1.0f / 60);
    std::set<int32_t> counts;
    std::map<MonsterType, int> firsts, offeredCount;
    constexpr int kRuns = 60;
    for (int run = 0; run < kRuns; ++run) {
      scene.generator->GenerateLevel();
      const std::vector<MonsterType>& offered = scene.generator->AvailabeType;
      ASSERT_EQ(static_cast<int32_t>(offered.size()), scene.generator->LevelCardsNumber());
      ASSERT_EQ(std::set<MonsterType>(offered.begin(), offered.end()).size(), offered.size()) << "a type offered twice";
      counts.insert(scene.generator->LevelCardsNumber());
      ++firsts[offered.front()];
      for (MonsterType t : offered) ++offeredCount[t];
      EXPECT_FALSE(Has(offered, c.neverOffered));
      // Four defaults plus one for each unlock row strictly below the level; level 6 gives 4 + 1 +
      // 1 + 0 = 6.
      EXPECT_EQ(scene.generator->CheckAvailable(c.level).size(), 4u + (c.level > 2) + (c.level > 5) + (c.level > 9));
    }
    // The set is ordered, so its ends are the smallest and largest count seen. For a range of 4 to
    // 5, both must turn up within the 60 runs.
    EXPECT_EQ(*counts.begin(), c.minCards);
    EXPECT_EQ(*counts.rbegin(), c.maxCards);
    if (c.forcedFirst != MonsterType::None) {
      EXPECT_EQ(firsts[c.forcedFirst], kRuns);
    } else {
      EXPECT_GT(firsts.size(), 2u) << "the first entry should vary when nothing is forced";
    }
    if (c.level >= 10) {
      // Unlocked, but offered only by chance.
      EXPECT_GT(offeredCount[MonsterType::Ghost], 0);
      // Seven types compete for four or five cards here, so Ghost has to miss some runs.
      EXPECT_LT(offeredCount[MonsterType::Ghost], kRuns);
    }
  }
}

TEST(LevelGeneratorCards, FewerTypesThanCardsOffersEveryType) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(0, 21));
  // Must precede the first frame, which draws its offer from these defaults.
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"m_MonstersDefault": ["Fire", "Water"]})", *scene.generator));
  LogCapture log;
  scene.engine.RunFrame(1.0f / 60);
  const std::vector<MonsterType>& offered = scene.generator->AvailabeType;
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0], MonsterType::Water);  // the newest (last default) still comes first
  EXPECT_TRUE(Has(offered, MonsterType::Fire));
  // The card count drops from 3 to the number of types, so it still matches the offer.
  EXPECT_EQ(scene.generator->LevelCardsNumber(), 2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "LevelGenerator: 2 monster types available for 3 cards; offering all of them"));
  EXPECT_EQ(scene.generator->InstantiatedBlocks().size(), 6u);
}

TEST(LevelGeneratorCards, EmptyUnlockListForcesNothing) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(4, 22));
  ProgressManager* progress = ProgressManager::Instance();
  ASSERT_NE(progress, nullptr);
  // Otherwise Poison's row at 2 would be below level 4 and put Poison in the lead. What remains is
  // four defaults for four cards, so only their order is left to chance.
  std::erase_if(progress->LevelsProgress, [](const LevelProgressData& row) { return !row.IsDefault; });
  LogCapture log;
  scene.engine.RunFrame(1.0f / 60);
  std::map<MonsterType, int> firsts;
  for (int run = 0; run < 40; ++run) {
    scene.generator->GenerateLevel();
    ASSERT_EQ(scene.generator->AvailabeType.size(), 4u);
    ++firsts[scene.generator->AvailabeType.front()];
  }
  EXPECT_EQ(firsts.size(), 4u) << "every default type should lead some offer";
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST(LevelGeneratorCards, PoolGroupIsTheTypeOneHigher) {
  for (int32_t v = 0; v <= 10; ++v) {
    SCOPED_TRACE(v);
    const ePoolItem pool = LevelGenerator::ConvertMonsterTypeToPoolType(static_cast<MonsterType>(v));
    // Names are compared because the numbers differ by one. The null pointers only select the enum
    // through their type.
    EXPECT_STREQ(DescribeEnum(static_cast<ePoolItem*>(nullptr))->NameOf(static_cast<int32_t>(pool)),
                 DescribeEnum(static_cast<MonsterType*>(nullptr))->NameOf(v));
  }
}
