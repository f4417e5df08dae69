/*
 * Answers questions about the unlock table by walking it from the top. Each walk reads the level
 * once, then compares it with the rows' UnlockLevel.
 */
#include "game/progression/ProgressManager.h"

#include "game/core/GameFlow.h"

std::vector<LevelProgressData> ProgressManager::LevelProgressBonus(bool i_IsBonus) const {
  std::vector<LevelProgressData> rows;
  for (const LevelProgressData& row : LevelsProgress)
    if (row.IsBonus == i_IsBonus && !row.IsDefault) rows.push_back(row);
  return rows;
}

// With rows of the type at 0, 3 and 7 and a race level of 5, two rows count and the index is 1.
// With none unlocked it is -1.
int32_t ProgressManager::GetIndexMonsterByType(MonsterType i_MonsterType) const {
  // The racers' forms follow the race's level: the daily race offers monsters beyond the counter.
  const int32_t level = GameFlow::RaceLevelIndex();
  int32_t index = -1;
  for (const LevelProgressData& row : LevelsProgress) {
    if (row.MonsterType != i_MonsterType) continue;
    if (row.UnlockLevel >= level) break;
    ++index;
  }
  return index;
}

LevelProgressData ProgressManager::GetLastProgressDataByType(MonsterType i_MonsterType) const {
  const int32_t level = GameFlow::LevelIndex();
  LevelProgressData answer;
  for (const LevelProgressData& row : LevelsProgress) {
    // Tested before the type, so a locked row of another type ends the walk too.
    if (row.UnlockLevel >= level) break;
    if (row.MonsterType == i_MonsterType) answer = row;
  }
  return answer;
}

void ProgressManager::increaseUnlockLevel(int32_t i_levelsToAdd) {
  for (LevelProgressData& row : LevelsProgress) row.UnlockLevel += i_levelsToAdd;
}
