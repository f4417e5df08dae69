/*
 * Runs a computer racer from game flow events and trigger contacts. Loading a level resets it to
 * the stick man, and starting the level sets it moving. Entering a block records the block's type,
 * lets ChooseMonster decide, shows the chosen model through SwitchMonster, and then sets the speed
 * from the resulting match. m_MonsterType, m_ActivatedMonster and m_Animator have to change
 * together, since the speed rule, the hiding of the old model and the "Run" value rely on them.
 */
#include "game/race/EnemyBehavior.h"

#include <algorithm>

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/level/LevelGenerator.h"
#include "game/race/RacerSupport.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/physics/Physics.h"

namespace {
constexpr uint32_t kAuthored = FieldFlags::Authored;
}

void EnemyBehavior::Reflect(Reflector& r) {
  r.Field("m_MonsterType", &EnemyBehavior::m_MonsterType, kAuthored)
      .Field("m_CurrentBlock", &EnemyBehavior::m_CurrentBlock, kAuthored | FieldFlags::Hidden)
      .Field("PositionSlider", &EnemyBehavior::PositionSlider)
      .Field("m_Speed", &EnemyBehavior::m_Speed, kAuthored | FieldFlags::Hidden)
      .Field("m_PathFollower", &EnemyBehavior::m_PathFollower, kAuthored)
      .Field("m_Monsters", &EnemyBehavior::m_Monsters, kAuthored)
      .Field("m_Animator", &EnemyBehavior::m_Animator, kAuthored | FieldFlags::Hidden)
      .Field("m_ActivatedMonster", &EnemyBehavior::m_ActivatedMonster, kAuthored | FieldFlags::Hidden)
      .Field("m_StickMan", &EnemyBehavior::m_StickMan, kAuthored)
      .Field("MatchChance", &EnemyBehavior::MatchChance)
      .Field("MatchChancePerLevel", &EnemyBehavior::MatchChancePerLevel)
      .Field("MatchChanceMax", &EnemyBehavior::MatchChanceMax);
}

void EnemyBehavior::OnCreate() {
  // A racer authored without its follower reference drives the follower on its own object.
  if (!m_PathFollower) m_PathFollower = GetComponent<PathFollower>();
}

void EnemyBehavior::OnStart() {
  // The first level of a scene can be loaded before this start step subscribes: the racer then
  // shows its authored stick man without a reset, and the first switch must still hide it.
  if (!m_ActivatedMonster) m_ActivatedMonster = m_StickMan;
  GameFlow::OnLevelStarted.Add(this, &EnemyBehavior::StartMoving);
  GameFlow::OnLevelLoaded.Add(this, &EnemyBehavior::ResetData);
  m_Subscribed = true;
}

void EnemyBehavior::OnDestroy() {
  // A racer destroyed before its start step has nothing to remove.
  if (!m_Subscribed) return;
  GameFlow::OnLevelStarted.Remove(this, &EnemyBehavior::StartMoving);
  GameFlow::OnLevelLoaded.Remove(this, &EnemyBehavior::ResetData);
  m_Subscribed = false;
}

void EnemyBehavior::OnFrame() { racer::UpdateSlider(PositionSlider.Get(), m_PathFollower.Get()); }

// With MatchChance 0.25, MatchChancePerLevel 0.125 and level 3 the chance is 0.625, or 0.5 if
// MatchChanceMax is 0.5. Levels below 0 count as 0.
float EnemyBehavior::MatchChanceAt(int32_t i_LevelIndex) const {
  const float chance = MatchChance + MatchChancePerLevel * float(std::max(0, i_LevelIndex));
  // NaN or out of range in the authored data reads as the nearest sensible chance.
  if (!(chance > 0)) return 0;
  return std::min({chance, MatchChanceMax, 1.0f});
}

std::optional<MonsterType> EnemyBehavior::ChooseMonster(MonsterType i_Block, MonsterType i_Current,
                                                        std::span<const MonsterType> i_Offered, float i_MatchChance) {
  if (i_Block == MonsterType::None) return std::nullopt;
  // Fire comes before the tests of the current type and the offer, so it is returned even for a
  // racer that is Fire already or when nothing is offered.
  if (i_Block == MonsterType::Fire) return MonsterType::Fire;
  if (i_Block == i_Current) return std::nullopt;
  if (i_Offered.empty()) return std::nullopt;
  // The order of the tests matters for the random sequence: with no match chance, or a block type
  // not on offer, no value is drawn here and only the uniform draw below takes one.
  if (i_MatchChance > 0 && std::find(i_Offered.begin(), i_Offered.end(), i_Block) != i_Offered.end() &&
      Random::Value() < i_MatchChance)
    return i_Block;
  // The draw may still hit the block's type, or the present one. With a match chance of 0.5 and
  // four offered types including the block's, the block's type comes up with 0.5 + 0.5 / 4 =
  // 0.625. The index relies on Range leaving out its upper bound.
  return i_Offered[static_cast<size_t>(Random::Range(0, static_cast<int>(i_Offered.size())))];
}

void EnemyBehavior::SwitchMonsterRandomly() {
  const LevelGenerator* generator = LevelGenerator::Instance();
  // A view of the generator's list, not a copy; without a generator the offer is empty.
  const std::span<const MonsterType> offered =
      generator ? std::span<const MonsterType>(generator->AvailabeType) : std::span<const MonsterType>();
  // Reports an empty offer only where ChooseMonster would need it. Neutral, Fire and same-type
  // blocks are settled without one.
  if (offered.empty() && m_CurrentBlock != MonsterType::None && m_CurrentBlock != MonsterType::Fire &&
      m_CurrentBlock != m_MonsterType)
    Log::Error("EnemyBehavior: no offered monster types to choose from; the present monster is kept", this);
  if (const std::optional<MonsterType> choice =
          ChooseMonster(m_CurrentBlock, m_MonsterType, offered, MatchChanceAt(GameFlow::RaceLevelIndex())))
    SwitchMonster(*choice);
}

void EnemyBehavior::SwitchMonster(MonsterType i_MonsterType) {
  // The model is checked before any state changes, so a refused switch leaves type, model and
  // animator consistent.
  const Handle<SceneObject>* model = m_Monsters.Find(i_MonsterType);
  if (!model || !*model) {
    Log::Error("EnemyBehavior: no model for monster type " + racer::TypeName(i_MonsterType) +
                   "; the present monster is kept",
               this);
    return;
  }
  // Hiding comes before showing: when the chosen model is the one already shown, it is turned off
  // and then on again. The reverse order would leave it hidden.
  if (SceneObject* shown = m_ActivatedMonster.Get()) shown->SetActive(false);
  if (SceneObject* stickMan = m_StickMan.Get(); stickMan && stickMan != model->Get()) stickMan->SetActive(false);
  m_MonsterType = i_MonsterType;
  m_ActivatedMonster = *model;
  (*model)->SetActive(true);
  // Looked up again for each model, so that the caller's next "Run" value reaches the figure now
  // on show.
  m_Animator = racer::FindAnimator(model->Get());
}

void EnemyBehavior::ResetData() {
  SetFollowerEnabled(false);
  // Hides the whole table, not just m_ActivatedMonster, and does so before the stick man is shown,
  // so a stick man that is also listed as a model still ends up visible.
  for (auto& [type, model] : m_Monsters)
    if (SceneObject* object = model.Get()) object->SetActive(false);
  SceneObject* stickMan = m_StickMan.Get();
  if (stickMan) stickMan->SetActive(true);
  else Log::Error("EnemyBehavior: no stick man to show", this);
  m_ActivatedMonster = stickMan;
  m_Animator = racer::FindAnimator(stickMan);
  racer::SetRun(m_Animator.Get(), 0.0f);
}

void EnemyBehavior::StartMoving() {
  SetFollowerEnabled(true);
  if (AnimationController* animator = m_Animator.Get()) animator->SetEnabled(true);
  racer::SetRun(m_Animator.Get(), 1.0f);
  const Level* level = Level::Instance();
  // Without a level the follower is on but its speed is 0.
  ChangeSpeed(level ? level->SpeedSameType : 0.0f);
}

void EnemyBehavior::ChangeSpeed(float i_Speed) {
  m_Speed = i_Speed;
  if (PathFollower* follower = m_PathFollower.Get()) follower->speed = i_Speed;
}

void EnemyBehavior::OnTriggerEnter(Collider& i_Other) {
  if (!racer::IsPlaying()) return;
  const SceneObject& other = i_Other.sceneObject();
  if (other.CompareTag(racer::kBlockTag)) {
    const Ground* ground = racer::GroundOf(i_Other);
    if (!ground) return;
    // Must be set before the switch, which reads it as the block to choose for.
    m_CurrentBlock = ground->BlockMonsterType;
    SwitchMonsterRandomly();
    const Level* level = Level::Instance();
    if (!level) return;
    // Worked out after the switch, against the new m_MonsterType. A racer that has just taken the
    // block's type gets SpeedSameType, and one that drew another type gets SpeedDifferentType. A
    // neutral block is tested first and gives BasicSpeed whatever the monster is.
    float speed = level->SpeedDifferentType;
    if (m_CurrentBlock == MonsterType::None) speed = level->BasicSpeed;
    else if (m_CurrentBlock == m_MonsterType) speed = level->SpeedSameType;
    ChangeSpeed(speed);
    racer::SetRun(m_Animator.Get(), racer::RunRate(speed));
  } else if (other.CompareTag(racer::kObstacleTag)) {
    // "Run" waits for the next stay step, which stops the animation too.
    if (m_MonsterType != MonsterType::Fire) SetFollowerEnabled(false);
  } else if (other.CompareTag(racer::kFinishLineTag)) {
    GameFlow::Instance()->LevelFailed();
  }
}

// Tests the type again on each stay step, so a racer that turns Fire while still touching the
// obstacle has its follower switched back on. Any other type is held with "Run" at 0.
void EnemyBehavior::OnTriggerStay(Collider& i_Other) {
  if (!racer::IsPlaying() || !i_Other.sceneObject().CompareTag(racer::kObstacleTag)) return;
  const bool passes = m_MonsterType == MonsterType::Fire;
  SetFollowerEnabled(passes);
  racer::SetRun(m_Animator.Get(), passes ? 1.0f : 0.0f);
}

void EnemyBehavior::SetFollowerEnabled(bool i_Enabled) {
  if (PathFollower* follower = m_PathFollower.Get()) follower->SetEnabled(i_Enabled);
}
