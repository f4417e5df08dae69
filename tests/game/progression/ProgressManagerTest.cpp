/*
 * Tests how ProgressManager reads the ordered rows of LevelsProgress against the current level
 * index to find a type's form index, its last unlocked row and the bonus or plain rows. The
 * fixture supplies four rows, and two tests replace them with rows out of order to show where each
 * search stops. The level is set through GameManager's static SetLevelIndex before the questions
 * that depend on it. A row is unlocked only when the level is greater than its UnlockLevel.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/flow/GameManager.h"
#include "game/progression/ProgressManager.h"
#include "platform/prefs/StoredPreferences.h"
#include "tests/game/support/GameTestSupport.h"

namespace {
LevelProgressData Row(MonsterType type, int32_t unlock, bool bonus = false, bool isDefault = false) {
  LevelProgressData row;
  row.MonsterType = type;
  row.UnlockLevel = unlock;
  row.IsBonus = bonus;
  row.IsDefault = isDefault;
  return row;
}

class ProgressManagerTest : public ::testing::Test {
 protected:
  Engine engine;
  // Needs the engine, so it must be declared after it: members are built in this order and
  // destroyed in reverse.
  TempPreferences prefs{engine};
  ProgressManager* manager = nullptr;

  void SetUp() override {
    manager = engine.CreateObject("Progress")->AddComponent<ProgressManager>();
    // Fire(-1, default), Water(-1, default), Ice(2), Fire(4, bonus)
    manager->LevelsProgress = {Row(MonsterType::Fire, -1, false, true), Row(MonsterType::Water, -1, false, true),
                               Row(MonsterType::Ice, 2), Row(MonsterType::Fire, 4, true)};
  }
};
}  // namespace

TEST_F(ProgressManagerTest, FormIndexAndLastRowFollowTheCounter) {
  struct Case {
    int32_t level;
    MonsterType type;
    int32_t index;
    int32_t lastRowUnlock;  // UnlockLevel of the answer of GetLastProgressDataByType
    bool lastRowBonus;
  };
  // The index is the number of unlocked rows of the type minus one, so -1 means none. At level 5
  // both Fire rows (-1 and 4) are open, giving index 1 and the bonus row; at level 4 the second is
  // still locked, giving 0.
  static constexpr Case kCases[] = {
      {0, MonsterType::Fire, 0, -1, false},  {0, MonsterType::Ice, -1, 0, false},
      {2, MonsterType::Ice, -1, 0, false},  // equal to UnlockLevel: still locked
      {3, MonsterType::Ice, 0, 2, false},    {4, MonsterType::Fire, 0, -1, false},
      {5, MonsterType::Fire, 1, 4, true},    {5, MonsterType::Ice, 0, 2, false},
      {5, MonsterType::Water, 0, -1, false}, {5, MonsterType::Spider, -1, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "L=" << c.level << " type=" << int(c.type));
    GameManager::SetLevelIndex(c.level);
    EXPECT_EQ(manager->GetIndexMonsterByType(c.type), c.index);
    const LevelProgressData last = manager->GetLastProgressDataByType(c.type);
    EXPECT_EQ(last.UnlockLevel, c.lastRowUnlock);
    EXPECT_EQ(last.IsBonus, c.lastRowBonus);
    // Without an unlocked row the answer is an empty row, whose type reads Fire whatever was asked
    // for.
    if (c.index >= 0) {
      EXPECT_EQ(last.MonsterType, c.type);
    }
  }
}

TEST_F(ProgressManagerTest, BonusFilterIgnoresTheCounterAndSkipsDefaults) {
  for (int32_t level : {0, 3, 9}) {
    SCOPED_TRACE(level);
    GameManager::SetLevelIndex(level);
    const auto plain = manager->LevelProgressBonus(false);
    // Only Ice is left, because Fire at -1 and Water are defaults. It is listed even at level 0,
    // where it is still locked.
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].MonsterType, MonsterType::Ice);
    const auto bonus = manager->LevelProgressBonus(true);
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0].MonsterType, MonsterType::Fire);
    EXPECT_TRUE(bonus[0].IsBonus);
  }
  // Compares addresses: the accessor gives out the list itself, not a copy.
  EXPECT_EQ(&manager->LevelProgress(), &manager->LevelsProgress);
}

TEST_F(ProgressManagerTest, LastRowStopsAtTheFirstLockedRowOfAnyType) {
  // Out of order on purpose: the Water row after the locked Ice row is never reached.
  manager->LevelsProgress = {Row(MonsterType::Fire, -1), Row(MonsterType::Ice, 6), Row(MonsterType::Water, -5)};
  GameManager::SetLevelIndex(4);
  const LevelProgressData water = manager->GetLastProgressDataByType(MonsterType::Water);
  EXPECT_EQ(water.MonsterType, MonsterType::Fire);  // the empty row
  EXPECT_EQ(water.UnlockLevel, 0);
  EXPECT_EQ(manager->GetLastProgressDataByType(MonsterType::Fire).UnlockLevel, -1);
  // The form index only looks at rows of its own type.
  EXPECT_EQ(manager->GetIndexMonsterByType(MonsterType::Water), 0);
}

TEST_F(ProgressManagerTest, FormIndexStopsAtTheFirstLockedRowOfItsType) {
  // Out of order on purpose: the unlocked Fire rows after the locked one are never counted.
  manager->LevelsProgress = {Row(MonsterType::Fire, -1), Row(MonsterType::Ice, 9), Row(MonsterType::Fire, 6),
                             Row(MonsterType::Fire, -5), Row(MonsterType::Fire, 0)};
  struct Case {
    int32_t level, index;
  };
  // At levels 4 and 6 the Fire row with UnlockLevel 6 is locked and ends the count after one row,
  // index 0. At 7 all four Fire rows count, index 3; the Ice row at 9 is still locked but does not
  // stop the search.
  static constexpr Case kCases[] = {{4, 0}, {6, 0}, {7, 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    GameManager::SetLevelIndex(c.level);
    EXPECT_EQ(manager->GetIndexMonsterByType(MonsterType::Fire), c.index);
  }
}

TEST(LevelProgressData, NewRowIsEmpty) {
  const LevelProgressData row;
  EXPECT_FALSE(row.MonsterProgressSprite);
  // Fire is also the type of an empty row, so the type alone does not show that a row was found.
  EXPECT_EQ(row.MonsterType, MonsterType::Fire);
  EXPECT_EQ(row.UnlockLevel, 0);
  EXPECT_FALSE(row.IsBonus);
  EXPECT_FALSE(row.IsDefault);
}
