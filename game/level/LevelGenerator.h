#pragma once
// Lays the track of every level when the level is loaded: block count and offered monster types
// from the level counter and the unlock table, random blocks of those types end to end along
// +z (never two neighbours of one type while another type is available), raised after a hill,
// closed by the finish line; then one smooth path through every block's anchors.
//
// The generated blocks are children of the generator's object and are destroyed (at the end of
// the frame) by the next generation. The points are world positions, so the path component's
// object is expected at the world origin, unrotated and unscaled.
#include <cstdint>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Singleton.h"
#include "game/level/Ground.h"
#include "game/core/ePoolItem.h"
#include "game/progression/LevelProgressData.h"
#include "platform/path/PathCreator.h"

class LevelGenerator : public Singleton<LevelGenerator> {
  MR_OBJECT(LevelGenerator, Singleton<LevelGenerator>)
 public:
  using GameEvent = Event;
  /// Raised at the end of every generation, a failed one included.
  static inline GameEvent OnLevelGenerated{Event::Nothing()};
  /// Draws of step "same type as the previous block, draw again" before the draw is limited to
  /// the templates of another type.
  static constexpr int kMaxRedraws = 16;

  /// The monster types offered in the current level, in offer order.
  std::vector<MonsterType> AvailabeType;
  /// The scene's path, rebuilt for every level.
  Handle<PathCreator> Path;
  /// World-space path points of the current track, in track order.
  std::vector<Vector3> Points;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDestroy() override;

  /// Builds the whole track for the present level counter (run on every level load).
  void GenerateLevel();
  /// Collects every placed block's anchors, in order, as world points.
  void FetchPoints();
  /// Builds the path through Points and writes its length to the current level.
  void GeneratePath();
  /// The pool group of the same name (the monster type's value plus one).
  static ePoolItem ConvertMonsterTypeToPoolType(MonsterType i_MonsterType);
  /// The default types followed by the unlock rows' types while their UnlockLevel < i_Level.
  std::vector<MonsterType> CheckAvailable(int32_t i_Level) const;

  /// FNV-1a over each placed block's monster type and shape, in track order: equal tracks,
  /// equal prints (the daily race's test across builds compares it).
  uint32_t TrackFingerprint() const;
  int32_t LevelBlocksNumber() const { return m_LevelBlocksNumber; }
  int32_t LevelCardsNumber() const { return m_LevelCardsNumber; }
  const std::vector<Handle<Ground>>& InstantiatedBlocks() const { return m_InstantiatedBlocks; }
  const std::vector<Handle<Ground>>& AvailableBlockTemplates() const { return m_AvailableBlockTemplates; }
  /// Every block template the generator draws from, and the neutral block that opens a track.
  const std::vector<Handle<Ground>>& BlockTemplates() const { return m_BlockTemplates; }
  const Ground* FirstBlockTemplate() const { return m_FirstBlock.Get(); }

 private:
  std::vector<MonsterType> GenerateAvailableMonsters();
  void ResetLevelGenerated();
  Ground* PlaceFirstBlock();
  Ground* PlaceAfter(const Ground& i_Template, const Ground& i_Previous);
  const Ground* DrawTemplate(MonsterType i_Previous) const;

  std::vector<Handle<Ground>> m_BlockTemplates;
  std::vector<Handle<Ground>> m_AvailableBlockTemplates;
  Handle<Ground> m_FinishLine;
  Handle<Ground> m_FirstBlock;
  int32_t m_LevelBlocksNumber = 0;
  int32_t m_LevelBlocksIncreaseValue = 0;
  int32_t m_LevelBlocksIncreaseLevel = 0;
  // The count before the first step, so the growth can start above the minimum.
  int32_t m_LevelBlocksStart = 0;
  int32_t m_LevelBlocksMin = 0;
  int32_t m_LevelBlocksMax = 0;
  int32_t m_LevelCardsNumber = 0;
  int32_t m_LevelCardsIncreaseValue = 0;
  int32_t m_LevelCardsIncreaseLevel = 0;
  int32_t m_LevelCardsMin = 0;
  int32_t m_LevelCardsMax = 0;
  std::vector<MonsterType> m_MonstersDefault;
  std::vector<MonsterType> m_MonstersToUnlockOrdered;
  std::vector<Handle<Ground>> m_InstantiatedBlocks;
  std::vector<LevelProgressData> m_LevelProgressDatas;
};
