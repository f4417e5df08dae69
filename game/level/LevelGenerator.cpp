/*
 * Builds a level's track whenever OnLevelLoaded is raised: GenerateLevel clears the old blocks,
 * picks the monster types on offer, lays matching blocks end to end, adds the finish line and
 * turns the blocks' anchors into the path. m_InstantiatedBlocks holds the track in travel order,
 * and placement, path points and fingerprint all read it. The card count, the shuffle and the
 * block draws take from Random in a fixed sequence, so adding or reordering a draw changes the
 * track that a given seed produces.
 */
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <string>

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/progression/ProgressManager.h"
#include "library/utilities/Utils.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/core/SceneLookup.h"
#include "platform/physics/Physics.h"

namespace {
constexpr uint32_t kAuthored = FieldFlags::Authored;

/// World bounds of a block's collider; a block without one takes no room (with an error line).
Bounds ColliderBounds(const Ground& block) {
  if (const BoxCollider* c = block.Collider.Get()) return c->bounds();
  Log::Error("LevelGenerator: block " + block.Name() + " has no Collider; it takes no length on the track", &block);
  return Bounds(block.transform().position(), Vector3::Zero());
}

// The upper end of Random::Range is excluded, as its use for indices below shows, so levels 7 to
// 11 get 4 or 5 cards. Only those levels use up a random draw here.
int32_t CardsFor(int32_t i_Level) {
  if (i_Level <= 2) return 3;
  if (i_Level <= 6) return 4;
  if (i_Level <= 11) return Random::Range(4, 6);
  return 5;
}
}  // namespace

void LevelGenerator::Reflect(Reflector& r) {
  r.Field("m_BlockTemplates", &LevelGenerator::m_BlockTemplates, kAuthored)
      .Field("AvailabeType", &LevelGenerator::AvailabeType)
      .Field("m_FinishLine", &LevelGenerator::m_FinishLine, kAuthored)
      .Field("m_FirstBlock", &LevelGenerator::m_FirstBlock, kAuthored)
      .Field("m_LevelBlocksIncreaseValue", &LevelGenerator::m_LevelBlocksIncreaseValue, kAuthored)
      .Field("m_LevelBlocksIncreaseLevel", &LevelGenerator::m_LevelBlocksIncreaseLevel, kAuthored)
      .Field("m_LevelBlocksStart", &LevelGenerator::m_LevelBlocksStart, kAuthored)
      .Field("m_LevelBlocksMin", &LevelGenerator::m_LevelBlocksMin, kAuthored)
      .Field("m_LevelBlocksMax", &LevelGenerator::m_LevelBlocksMax, kAuthored)
      .Field("m_LevelCardsIncreaseValue", &LevelGenerator::m_LevelCardsIncreaseValue, kAuthored)
      .Field("m_LevelCardsIncreaseLevel", &LevelGenerator::m_LevelCardsIncreaseLevel, kAuthored)
      .Field("m_LevelCardsMin", &LevelGenerator::m_LevelCardsMin, kAuthored)
      .Field("m_LevelCardsMax", &LevelGenerator::m_LevelCardsMax, kAuthored)
      .Field("m_MonstersDefault", &LevelGenerator::m_MonstersDefault, kAuthored)
      .Field("m_MonstersToUnlockOrdered", &LevelGenerator::m_MonstersToUnlockOrdered, kAuthored)
      .Field("Path", &LevelGenerator::Path);
}

void LevelGenerator::OnEnable() {
  // Re-enabling must not subscribe twice: one level load builds one track.
  const auto handler = Event::Handler::Bind(this, &LevelGenerator::GenerateLevel);
  if (!GameFlow::OnLevelLoaded.Contains(handler)) GameFlow::OnLevelLoaded.Add(handler);
}

// Disabling leaves the subscription in place; it ends here, so the event holds no handler bound to
// a destroyed generator.
void LevelGenerator::OnDestroy() { GameFlow::OnLevelLoaded.Remove(this, &LevelGenerator::GenerateLevel); }

void LevelGenerator::GenerateLevel() {
  ProgressManager* progress = ProgressManager::Instance();
  // Without a progress manager the rows are empty and only the default monsters are on offer.
  // GenerateAvailableMonsters and CheckAvailable both read this copy, so it has to be filled
  // first.
  m_LevelProgressDatas = progress ? progress->LevelProgressBonus(false) : std::vector<LevelProgressData>{};
  ResetLevelGenerated();

  const int32_t level = GameFlow::RaceLevelIndex();
  // Whole steps only: with a start of 10, 2 more blocks every 5 levels and level 12, steps is 2
  // and the track gets 14 blocks before the clamp. An interval of 0 keeps the start length instead
  // of dividing by zero.
  const int32_t steps = m_LevelBlocksIncreaseLevel != 0 ? level / m_LevelBlocksIncreaseLevel : 0;
  // In 64 bits: a large level counter times the step must not wrap before the clamp.
  const int64_t blocks = int64_t(m_LevelBlocksStart) + int64_t(steps) * m_LevelBlocksIncreaseValue;
  m_LevelBlocksNumber = blocks < m_LevelBlocksMin   ? m_LevelBlocksMin
                        : blocks > m_LevelBlocksMax ? m_LevelBlocksMax
                                                    : int32_t(blocks);

  AvailabeType = GenerateAvailableMonsters();
  m_AvailableBlockTemplates.clear();
  // Empty handles are dropped here, which lets DrawTemplate dereference what it draws without a
  // check.
  for (const Handle<Ground>& t : m_BlockTemplates)
    if (t && std::find(AvailabeType.begin(), AvailabeType.end(), t->BlockMonsterType) != AvailabeType.end())
      m_AvailableBlockTemplates.push_back(t);

  if (m_AvailableBlockTemplates.empty()) {
    Log::Error("Error with available blocks length", this);
  } else if (Ground* first = PlaceFirstBlock()) {
    m_InstantiatedBlocks.emplace_back(first);
    // Counting from 1 makes the first block part of m_LevelBlocksNumber; the finish line comes on
    // top of it.
    for (int32_t i = 1; i < m_LevelBlocksNumber; ++i) {
      // This refers to the block itself, not to the vector's element, so it stays valid when
      // emplace_back moves the handles.
      const Ground& previous = *m_InstantiatedBlocks.back();
      m_InstantiatedBlocks.emplace_back(PlaceAfter(*DrawTemplate(previous.BlockMonsterType), previous));
    }
    // The finish line joins the same list, so its anchors end the path and it counts in the
    // fingerprint.
    if (const Ground* finish = m_FinishLine.Get())
      m_InstantiatedBlocks.emplace_back(PlaceAfter(*finish, *m_InstantiatedBlocks.back()));
    else Log::Error("LevelGenerator: no finish line template; the track has no finish", this);
    FetchPoints();
    GeneratePath();
  }
  // Raised on every outcome, even when no block was laid, so a listener cannot take a track for
  // granted.
  OnLevelGenerated.Raise();
}

std::vector<MonsterType> LevelGenerator::GenerateAvailableMonsters() {
  const int32_t level = GameFlow::RaceLevelIndex();
  std::vector<MonsterType> result;
  std::vector<MonsterType> working = m_MonstersDefault;
  for (const LevelProgressData& row : m_LevelProgressDatas) {
    // The rows must be sorted by UnlockLevel, since the first one not yet reached ends the search.
    // A monster with UnlockLevel 5 joins from level 6 on.
    if (row.UnlockLevel >= level) break;
    working.push_back(row.MonsterType);
  }
  m_LevelCardsNumber = CardsFor(level);
  const size_t available = working.size();

  // An empty unlock list means nothing is being unlocked: no newest monster to force in.
  const bool unlocking = !m_LevelProgressDatas.empty() && level < m_LevelProgressDatas.back().UnlockLevel;
  size_t take = static_cast<size_t>(m_LevelCardsNumber);
  if (unlocking && !working.empty()) {
    // The last entry is the newest unlocked monster, or the last default while none is unlocked.
    // Taking it out before the shuffle guarantees it a card and keeps it from being dealt twice.
    result.push_back(working.back());
    working.pop_back();
    --take;
  }
  Utils::ShuffleMe(working);
  // With 3 monsters for 4 cards, one is forced in, 2 remain and take is 3; without this cut the
  // insert below would read past the end.
  if (take > working.size()) {
    Log::Error("LevelGenerator: " + std::to_string(available) + " monster types available for " +
                   std::to_string(m_LevelCardsNumber) + " cards; offering all of them",
               this);
    take = working.size();
  }
  result.insert(result.end(), working.begin(), working.begin() + static_cast<long>(take));
  // From here on the number is what was really offered, which may be less than CardsFor asked.
  m_LevelCardsNumber = static_cast<int32_t>(result.size());
  return result;
}

// Draws a template, preferring a type other than the previous block's. The list must not be empty.
// Each template has an equal chance, so a type with more templates comes up more often. The
// redraws are bounded, and the fallback list makes a repeat possible only when no other type is
// available.
const Ground* LevelGenerator::DrawTemplate(MonsterType i_Previous) const {
  const int count = static_cast<int>(m_AvailableBlockTemplates.size());
  const Ground* drawn = m_AvailableBlockTemplates[static_cast<size_t>(Random::Range(0, count))].Get();
  if (count < 2) return drawn;
  for (int draw = 0; draw < kMaxRedraws && drawn->BlockMonsterType == i_Previous; ++draw)
    drawn = m_AvailableBlockTemplates[static_cast<size_t>(Random::Range(0, count))].Get();
  if (drawn->BlockMonsterType != i_Previous) return drawn;
  // Unlucky or impossible: draw among the other types only, or repeat when there is none.
  std::vector<const Ground*> others;
  for (const Handle<Ground>& t : m_AvailableBlockTemplates)
    if (t->BlockMonsterType != i_Previous) others.push_back(t.Get());
  if (others.empty()) return drawn;
  return others[static_cast<size_t>(Random::Range(0, static_cast<int>(others.size())))];
}

Ground* LevelGenerator::PlaceFirstBlock() {
  const Ground* first = m_FirstBlock.Get();
  if (!first) {
    Log::Error("LevelGenerator: no first block template; no track is laid", this);
    return nullptr;
  }
  Ground* block = SceneLookup::Instantiate(engine(), first->sceneObject(), &transform())->GetComponent<Ground>();
  const BoxCollider* c = block->Collider.Get();
  if (!c)
    Log::Error("LevelGenerator: block " + block->Name() + " has no Collider; it takes no length on the track", block);
  // An unscaled block with centre 0 and length 20 lands at z = 10, so its collider begins at z =
  // 0.
  const float z = c ? c->center.z + c->size.z * 0.5f : 0.0f;
  block->transform().SetPosition({0.0f, 0.0f, z});
  return block;
}

// Lays a block against the far end of the previous one, which must already stand in its final
// place because its position is the starting point.
Ground* LevelGenerator::PlaceAfter(const Ground& i_Template, const Ground& i_Previous) {
  Ground* block = SceneLookup::Instantiate(engine(), i_Template.sceneObject(), &transform())->GetComponent<Ground>();
  const Vector3 previousPosition = i_Previous.transform().position();
  const Bounds previousBounds = ColliderBounds(i_Previous);
  float y = previousPosition.y;
  // After a hill the track goes on at its top: centre 1, height 4 and position 0 give y = 3. Later
  // blocks take over that height from their predecessor.
  if (i_Previous.BlockType == eBlocks::Hill && i_Previous.Collider)
    y = i_Previous.Collider->center.y + 0.5f * previousBounds.size.y + previousPosition.y;
  // Half of each length separates the two positions: a 20 long block at z = 10 followed by a 30
  // long one gives 10 + 10 + 15 = 35. The new block has not been moved yet, but only the size of
  // its bounds is used.
  const float z = previousPosition.z + 0.5f * previousBounds.size.z + 0.5f * ColliderBounds(*block).size.z;
  block->transform().SetPosition({0.0f, y, z});
  return block;
}

void LevelGenerator::FetchPoints() {
  Points.clear();
  for (const Handle<Ground>& handle : m_InstantiatedBlocks) {
    const Ground* block = handle.Get();
    if (!block) continue;
    const Vector3 position = block->transform().position();
    const Quaternion rotation = block->transform().rotation();
    // Block order, then anchor order within the block, gives the points in travel order.
    for (const Vector3& anchor : block->AnchorOffset) Points.push_back(position + rotation * anchor);
  }
}

void LevelGenerator::GeneratePath() {
  PathCreator* path = Path.Get();
  if (!path) {
    Log::Error("LevelGenerator: no path component; the track has no path", this);
    return;
  }
  // On failure Points already holds the new track while the path and the level's length still
  // describe the old one.
  if (!path->SetPoints(Points)) {
    Log::Error("LevelGenerator: the path could not be built; the previous path and length stay", this);
    return;
  }
  GameFlow* manager = GameFlow::Instance();
  // The played level must be set before OnLevelLoaded is raised, or the length has nowhere to go;
  // the path itself is built either way.
  if (Level* level = manager ? manager->PlayedLevel() : nullptr) level->LevelDistanceLength = path->path().Length();
  else Log::Error("LevelGenerator: no current level to receive the track length", this);
}

// Hashes the monster and block type of each block in track order, so the same blocks in another
// order will normally give another value. Positions and sizes do not enter, and an empty track
// returns the starting value.
uint32_t LevelGenerator::TrackFingerprint() const {
  uint32_t hash = 2166136261u;
  auto mix = [&](int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
      // Taking the bytes by shifting, lowest first, keeps the result independent of the machine's
      // byte order.
      hash ^= uint32_t(value >> shift) & 0xFFu;
      hash *= 16777619u;
    }
  };
  for (const Handle<Ground>& block : m_InstantiatedBlocks)
    if (const Ground* g = block.Get()) {
      mix(int32_t(g->BlockMonsterType));
      mix(int32_t(g->BlockType));
    }
  return hash;
}

ePoolItem LevelGenerator::ConvertMonsterTypeToPoolType(MonsterType i_MonsterType) {
  // The pool items must stay in the order of the monster types, one value higher: type 3 maps to
  // item 4. An entry inserted into just one of the enums would shift the pairs after it.
  return static_cast<ePoolItem>(static_cast<int32_t>(i_MonsterType) + 1);
}

// Applies the unlock rule of GenerateAvailableMonsters to any level, without card limit or
// shuffle, using the rows stored by the latest GenerateLevel.
std::vector<MonsterType> LevelGenerator::CheckAvailable(int32_t i_Level) const {
  std::vector<MonsterType> types = m_MonstersDefault;
  for (const LevelProgressData& row : m_LevelProgressDatas) {
    if (row.UnlockLevel >= i_Level) break;
    types.push_back(row.MonsterType);
  }
  return types;
}

void LevelGenerator::ResetLevelGenerated() {
  // Copy first: destruction is deferred, but the child list must not be walked while changing.
  const std::vector<Transform*> children = transform().children();
  // Every child goes, not just the listed blocks, so nothing lasting may be parented to the
  // generator.
  for (Transform* child : children) SceneLookup::Destroy(engine(), &child->sceneObject());
  // The old blocks may still exist while the new track is laid; emptying the list keeps them out
  // of FetchPoints and the fingerprint.
  m_InstantiatedBlocks.clear();
  Points.clear();
}
