#pragma once
// The unlock table and the answers drawn from it against the level counter, which is read
// afresh at every comparison (the counter lives in the stored preferences).
//
// Every answer assumes the authored table is ordered by ascending UnlockLevel: the walks stop
// at the first locked row.
#include <vector>

#include "foundation/Singleton.h"
#include "game/progression/LevelProgressData.h"

class ProgressManager : public Singleton<ProgressManager> {
  MR_OBJECT(ProgressManager, Singleton<ProgressManager>)
 public:
  std::vector<LevelProgressData> LevelsProgress;

  static void Reflect(Reflector& r) { r.Field("LevelsProgress", &ProgressManager::LevelsProgress); }

  /// The rows whose IsBonus equals i_IsBonus and that are not default rows, in table order.
  std::vector<LevelProgressData> LevelProgressBonus(bool i_IsBonus) const;
  /// The table itself.
  const std::vector<LevelProgressData>& LevelProgress() const { return LevelsProgress; }
  /// Form index of the type at the present counter: leading unlocked rows of it, minus one.
  int32_t GetIndexMonsterByType(MonsterType i_MonsterType) const;
  /// The last unlocked row of the type before the first locked row of the table, or an
  /// empty row (no picture) when there is none.
  LevelProgressData GetLastProgressDataByType(MonsterType i_MonsterType) const;

 private:
  friend struct ProgressManagerTestAccess;
  /// Shifts every row's UnlockLevel, in memory only.
  void increaseUnlockLevel(int32_t i_levelsToAdd);
};
