/*
 * Keeps the racer's state in a race and turns level events, trigger contacts and monster switches
 * into speed, effects and events. ResetData parks the racer and picks one model per offered type,
 * and StartMoving sets it running. After that EnterBlock and SwitchMonster compare the racer's
 * type with the block's and mostly act through ChangeSpeed, which keeps the stored speed, the
 * follower, the run animation and the type's effect in step. ResetData must come before the first
 * switch, because SwitchMonster accepts only the types it put into m_Monsters.
 */
#include "game/race/PlayerBehavior.h"

#include <algorithm>

#include "game/effects/HapticManager.h"
#include "game/effects/LightManager.h"
#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/level/LevelGenerator.h"
#include "game/progression/ProgressManager.h"
#include "game/race/RacerJuice.h"
#include "game/race/RacerSupport.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/base/NumberText.h"
#include "platform/base/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace {
constexpr uint32_t kAuthored = FieldFlags::Authored;
constexpr uint32_t kRuntime = FieldFlags::Authored | FieldFlags::Hidden;

// Accepts null, so callers can pass the content of a handle without testing it.
void Silence(ParticleEffect* i_Effect) {
  if (!i_Effect) return;
  i_Effect->Clear();
  i_Effect->Stop();
}

void SilenceAll(const MonsterVFX& i_Effects) {
  for (const auto& [type, effect] : i_Effects) Silence(effect.Get());
}

void SilenceAll(const std::vector<Handle<ParticleEffect>>& i_Effects) {
  for (const Handle<ParticleEffect>& effect : i_Effects) Silence(effect.Get());
}

/// The speed rule's three speeds; 0 when there is no level.
struct Speeds {
  // Basic applies on a block without a type, same when the racer's type matches the block,
  // different when it does not.
  float basic = 0.0f, same = 0.0f, different = 0.0f;
};
Speeds LevelSpeeds() {
  const Level* level = Level::Instance();
  if (!level) return {};
  return {level->BasicSpeed, level->SpeedSameType, level->SpeedDifferentType};
}
}  // namespace

void PlayerBehavior::Reflect(Reflector& r) {
  r.Field("MonsterType", &PlayerBehavior::MonsterType)
      .Field("m_CurrentBlock", &PlayerBehavior::m_CurrentBlock, kRuntime)
      .Field("PositionSlider", &PlayerBehavior::PositionSlider)
      .Field("m_Speed", &PlayerBehavior::m_Speed, kRuntime)
      .Field("m_PathFollower", &PlayerBehavior::m_PathFollower, kAuthored)
      .Field("m_Monsters", &PlayerBehavior::m_Monsters, kRuntime)
      .Field("m_MonstersObjects", &PlayerBehavior::m_MonstersObjects)
      .Field("m_SmokeVFX", &PlayerBehavior::m_SmokeVFX, kAuthored)
      .Field("m_Animator", &PlayerBehavior::m_Animator, kRuntime)
      .Field("m_ParticleVFX", &PlayerBehavior::m_ParticleVFX, kAuthored)
      .Field("m_BlockParticleVFX", &PlayerBehavior::m_BlockParticleVFX, kAuthored)
      .Field("m_HappyEmoji", &PlayerBehavior::m_HappyEmoji, kAuthored)
      .Field("m_SadEmoji", &PlayerBehavior::m_SadEmoji, kAuthored)
      .Field("m_EmojiOffset", &PlayerBehavior::m_EmojiOffset, kAuthored)
      .Field("ActivatedMonster", &PlayerBehavior::ActivatedMonster)
      .Field("m_StickMan", &PlayerBehavior::m_StickMan, kAuthored)
      .Field("SwitchLookAhead", &PlayerBehavior::SwitchLookAhead);
}

void PlayerBehavior::OnCreate() {
  // A racer authored without its follower reference drives the follower on its own object.
  if (!m_PathFollower) m_PathFollower = GetComponent<PathFollower>();
}

void PlayerBehavior::OnEnable() {
  // Enabled again after a disable: one level start must still start the run once.
  const auto start = Event::Handler::Bind(this, &PlayerBehavior::StartMoving);
  const auto reset = Event::Handler::Bind(this, &PlayerBehavior::ResetData);
  if (!GameFlow::OnLevelStarted.Contains(start)) GameFlow::OnLevelStarted.Add(start);
  if (!LevelGenerator::OnLevelGenerated.Contains(reset)) LevelGenerator::OnLevelGenerated.Add(reset);
}

void PlayerBehavior::OnDestroy() {
  // The subscriptions outlive a disable and end only here, which is why OnEnable looks for them
  // before adding.
  GameFlow::OnLevelStarted.Remove(this, &PlayerBehavior::StartMoving);
  LevelGenerator::OnLevelGenerated.Remove(this, &PlayerBehavior::ResetData);
}

void PlayerBehavior::OnFrame() {
  racer::UpdateSlider(PositionSlider.Get(), m_PathFollower.Get());
  // The type's value is the index into the mismatch times. A negative value would become a huge
  // one in this cast and fail the size test below.
  const size_t block = static_cast<size_t>(m_CurrentBlock);
  if (racer::IsPlaying() && m_CurrentBlock != ::MonsterType::None && m_CurrentBlock != MonsterType &&
      block < m_MismatchSeconds.size())
    m_MismatchSeconds[block] += Time::deltaTime();
}

float PlayerBehavior::Front() const {
  // The leading edge of the body along z, not its centre, so look-ahead distances run from the
  // racer's front to the block's near edge.
  if (const Collider* body = GetComponent<Collider>()) return body->bounds().Max().z;
  return transform().position().z;
}

const Ground* PlayerBehavior::CurrentGround() const { return m_CurrentGround.Get(); }

// Relies on the generator listing the blocks in track order. Once a block was entered, the next
// one is the first usable entry after it; before that, it is the first whose near edge is at or
// beyond the racer's front. It returns null after the last block, and o_Distance is then left
// unwritten.
const Ground* PlayerBehavior::NextBlock(float* o_Distance) const {
  const LevelGenerator* generator = LevelGenerator::Instance();
  if (!generator) return nullptr;
  const std::vector<Handle<Ground>>& blocks = generator->InstantiatedBlocks();
  const Ground* entered = m_CurrentGround.Get();
  const float front = Front();
  const Ground* next = nullptr;
  bool afterEntered = false;
  for (const Handle<Ground>& handle : blocks) {
    const Ground* block = handle.Get();
    if (!block || !block->Collider) continue;
    if (entered) {
      if (afterEntered) {
        next = block;
        break;
      }
      // Set after the test above, so the entered block itself is never returned, only a later one.
      afterEntered = block == entered;
    } else if (block->Collider->bounds().Min().z >= front) {
      next = block;
      break;
    }
  }
  // A front at 38.5 and a block starting at 40 give 1.5; a front already at 41 gives 0 instead of
  // -1.
  if (next && o_Distance) *o_Distance = std::max(0.0f, next->Collider->bounds().Min().z - front);
  return next;
}

bool PlayerBehavior::IsEarlySwitch(::MonsterType i_MonsterType) const {
  // A type that suits the present block is no early switch: it belongs to the ordinary match in
  // SwitchMonster. A look-ahead of 0 or less turns early switches off.
  if (SwitchLookAhead <= 0 || i_MonsterType == m_CurrentBlock || !racer::IsPlaying()) return false;
  float distance = 0;
  const Ground* next = NextBlock(&distance);
  // The limit is inclusive: with a look-ahead of 3, a distance of 3 still counts and 3.5 does not.
  return next && next->BlockMonsterType == i_MonsterType && distance <= SwitchLookAhead;
}

::MonsterType PlayerBehavior::LongestMismatch(float* o_Seconds) const {
  // The comparison below is strict, so the lowest type value wins a tie. With times of 0, 2.5, 1
  // and 2.5 the result is type value 1.
  size_t longest = 0;
  for (size_t i = 1; i < m_MismatchSeconds.size(); ++i)
    if (m_MismatchSeconds[i] > m_MismatchSeconds[longest]) longest = i;
  if (o_Seconds) *o_Seconds = m_MismatchSeconds[longest];
  // If no time was gathered, index 0 remains with 0 seconds, and None is reported instead of that
  // index's type.
  return m_MismatchSeconds[longest] > 0 ? static_cast<::MonsterType>(longest) : ::MonsterType::None;
}

void PlayerBehavior::ResetData() {
  // The racer stays parked from here until StartMoving enables the follower again.
  SetFollowerEnabled(false);
  m_CurrentGround.Reset();
  m_GoodSwitches = m_BadSwitches = 0;
  m_MismatchSeconds.fill(0);
  // Emptied first, so that types and forms of the previous level cannot be chosen in this one.
  m_Monsters = MonsterObject{};
  LightManager::Instance()->SetLightToNormal();
  for (const auto& [type, list] : m_MonstersObjects)
    for (const Handle<SceneObject>& form : list.MonsterListForms)
      if (SceneObject* object = form.Get()) object->SetActive(false);

  const LevelGenerator* generator = LevelGenerator::Instance();
  const ProgressManager* progress = ProgressManager::Instance();
  if (generator && progress) {
    for (const ::MonsterType type : generator->AvailabeType) {
      const MonsterList* list = m_MonstersObjects.Find(type);
      const int32_t form = progress->GetIndexMonsterByType(type);
      // The sign is tested before the cast, since -1 would turn into a huge index. A list of three
      // forms accepts 0 to 2.
      const bool inRange = list && form >= 0 && static_cast<size_t>(form) < list->MonsterListForms.size();
      if (!inRange || !list->MonsterListForms[static_cast<size_t>(form)]) {
        // The button of such a type would switch to nothing: leave the type out of the level.
        Log::Error("PlayerBehavior: no model for form " + std::to_string(form) + " of monster type " +
                       racer::TypeName(type) + "; the type cannot be chosen in this level",
                   this);
        continue;
      }
      // A type offered twice keeps its first entry.
      if (!m_Monsters.ContainsKey(type)) m_Monsters.Add(type, list->MonsterListForms[static_cast<size_t>(form)]);
    }
  }

  SceneObject* stickMan = m_StickMan.Get();
  if (stickMan) stickMan->SetActive(true);
  else Log::Error("PlayerBehavior: no stick man to show", this);
  // The neutral figure counts as the shown model, so the first switch hides it like a monster.
  ActivatedMonster = stickMan;
  m_Animator = racer::FindAnimator(stickMan);
  SetRun(0.0f);
}

void PlayerBehavior::StartMoving() {
  SetFollowerEnabled(true);
  if (AnimationController* animator = m_Animator.Get()) animator->SetEnabled(true);
  SetRun(1.0f);
  // No block has to be entered yet, so the run starts at the matching speed, and the first block's
  // contact sets the one that applies. The speed is set directly because ChangeSpeed would also
  // touch the type's effect and the run rate.
  m_Speed = LevelSpeeds().same;
  if (PathFollower* follower = m_PathFollower.Get()) follower->speed = m_Speed;
}

void PlayerBehavior::ChangeSpeed(float i_Speed) {
  m_Speed = i_Speed;
  if (PathFollower* follower = m_PathFollower.Get()) follower->speed = i_Speed;
  SetRun(racer::RunRate(i_Speed));
  // Compares MonsterType with m_CurrentBlock, so callers must update both before they change the
  // speed.
  ToggleMonsterVFX();
}

void PlayerBehavior::ToggleMonsterVFX() {
  // Silencing them all first means that neither the previous type's effect nor a mismatched one
  // goes on.
  SilenceAll(m_ParticleVFX);
  if (MonsterType != m_CurrentBlock) return;
  if (const Handle<ParticleEffect>* own = m_ParticleVFX.Find(MonsterType))
    if (ParticleEffect* effect = own->Get()) effect->Play();
}

void PlayerBehavior::SwitchMonster(::MonsterType i_MonsterType) {
  // Checked before anything changes, so a refused switch leaves model, type, speed and counters as
  // they were.
  const Handle<SceneObject>* model = m_Monsters.Find(i_MonsterType);
  if (!model || !*model) {
    Log::Error("PlayerBehavior: monster type " + racer::TypeName(i_MonsterType) +
                   " is not offered in this level; the racer stays as it is",
               this);
    return;
  }
  const bool early = IsEarlySwitch(i_MonsterType);
  // Hidden before the new model is shown: when the same type is chosen again both are one object,
  // and the reverse order would leave it invisible.
  if (SceneObject* shown = ActivatedMonster.Get()) shown->SetActive(false);
  MonsterType = i_MonsterType;
  ActivatedMonster = *model;
  (*model)->SetActive(true);
  // Found before the run value is set below, which would otherwise go to the animator of the model
  // just hidden.
  m_Animator = racer::FindAnimator(model->Get());

  const Speeds speeds = LevelSpeeds();
  if (early) {
    // Right for the block ahead: the racer keeps its pace here and speeds up on entering.
    SetRun(racer::RunRate(m_Speed));
    // An early type differs from the present block's by definition, so this call only silences the
    // previous type's effect.
    ToggleMonsterVFX();
    ++m_GoodSwitches;
    Audio::PlayEffect("SwitchGood");
    OnRightMonster.Raise();
    HapticManager::Instance()->m_TargetTimeScale = 1.0f;
  } else if (m_CurrentBlock != ::MonsterType::None) {
    if (m_CurrentBlock == i_MonsterType) {
      ++m_GoodSwitches;
      PlayHappyEmoji();
      ChangeSpeed(speeds.same);
      Audio::PlayEffect("SwitchGood");
      OnRightMonster.Raise();
    } else {
      ++m_BadSwitches;
      PlaySadEmoji();
      ChangeSpeed(speeds.different);
      Audio::PlayEffect("SwitchBad");
      OnWrongMonster.Raise();
    }
    // The switch answers the mismatch: the time scale eases back at once.
    HapticManager::Instance()->m_TargetTimeScale = 1.0f;
  } else {
    // Ground without a type judges nothing: neither counter changes and no right or wrong event is
    // raised.
    ChangeSpeed(speeds.basic);
  }
  if (ParticleEffect* smoke = m_SmokeVFX.Get()) {
    // Stopped first, so that a second switch in quick succession starts the smoke anew.
    smoke->Stop();
    smoke->Play();
  }
  if (RacerJuice* juice = GetComponent<RacerJuice>()) juice->OnSwitch(model->Get(), i_MonsterType);
  // Raised last, when type, model, animator and speed are settled for the listeners.
  OnSwitched.Raise();
}

void PlayerBehavior::PlayHappyEmoji() {
  SilenceAll(m_BlockParticleVFX);
  Silence(m_SadEmoji.Get());
  SilenceAll(m_HappyEmoji);
  // The old reactions are silenced even outside play, but a new one needs play and at least one
  // emoji to pick from.
  if (!racer::IsPlaying() || m_HappyEmoji.empty()) return;
  const int at = Random::Range(0, static_cast<int>(m_HappyEmoji.size()));
  ParticleEffect* emoji = m_HappyEmoji[static_cast<size_t>(at)].Get();
  if (!emoji) return;
  Silence(m_SadEmoji.Get());
  PlayAtMonster(*emoji);
}

void PlayerBehavior::PlaySadEmoji() {
  if (!racer::IsPlaying()) return;
  SilenceAll(m_HappyEmoji);
  Silence(m_SadEmoji.Get());
  SilenceAll(m_BlockParticleVFX);
  const Handle<ParticleEffect>* reaction = m_BlockParticleVFX.Find(m_CurrentBlock);
  // The sad emoji stands in only for a block type that has no entry; an entry with an empty handle
  // plays nothing.
  ParticleEffect* effect = reaction ? reaction->Get() : m_SadEmoji.Get();
  if (effect) PlayAtMonster(*effect);
}

void PlayerBehavior::PlayAtMonster(ParticleEffect& i_Effect) {
  const SceneObject* shown = ActivatedMonster.Get();
  const Vector3 base = shown ? shown->transform().position() : transform().position();
  // Placed at the moment of playing, so the effect appears at the model shown now, also just after
  // a switch.
  i_Effect.transform().SetPosition(base + m_EmojiOffset);
  i_Effect.Play();
}

void PlayerBehavior::OnTriggerEnter(Collider& i_Other) {
  const SceneObject& other = i_Other.sceneObject();
  if (other.CompareTag(racer::kBlockTag) && racer::IsPlaying()) {
    // The contact may lack a ground; it is then ignored, and the racer keeps its previous block.
    if (const Ground* ground = racer::GroundOf(i_Other)) EnterBlock(*ground);
    return;
  }
  // A Fire racer passes obstacles untouched. Any other type is halted here and set free again by
  // OnTriggerStay.
  if (other.CompareTag(racer::kObstacleTag) && MonsterType != ::MonsterType::Fire) {
    Audio::PlayEffect("ObstacleHit");
    OnObstacleHit.Raise();
    SetFollowerEnabled(false);
    SetRun(0.0f);
  } else if (other.CompareTag(racer::kFinishLineTag)) {
    const PathFollower* follower = m_PathFollower.Get();
    Log::Diagnostic(number_text::Shortest(follower ? follower->distanceTravelled : 0.0f), this);
    SetRun(0.0f);
    if (GameFlow* manager = GameFlow::Instance()) manager->LevelCompleted();
  }
}

void PlayerBehavior::EnterBlock(const Ground& i_Ground) {
  // Set before the speed changes below, because the effect and the sad reaction are both chosen by
  // the current block.
  m_CurrentBlock = i_Ground.BlockMonsterType;
  // The block's root, as the generator lists it: the contact may be a child collider.
  m_CurrentGround = &i_Ground;
  LightManager* light = LightManager::Instance();
  // Each block sets the light for itself, so leaving a Ghost block needs no handling of its own.
  if (m_CurrentBlock == ::MonsterType::Ghost) light->SetLightToDark();
  else light->SetLightToNormal();

  const Speeds speeds = LevelSpeeds();
  if (m_CurrentBlock == ::MonsterType::None) {
    ChangeSpeed(speeds.basic);
  } else if (m_CurrentBlock == MonsterType) {
    ChangeSpeed(speeds.same);
    PlayHappyEmoji();
    Audio::PlayEffect("Match");
  } else {
    ChangeSpeed(speeds.different);
    PlaySadEmoji();
    // Lasts until a switch: SwitchMonster sets the target time scale back to 1 when it answers a
    // mismatch. Entering a wrong block does not count as a bad switch.
    HapticManager::Instance()->StartSlowMotion();
    Audio::PlayEffect("CreatureAttack");
    OnWrongMonster.Raise();
  }
  OnBlockEntered.Raise();
}

void PlayerBehavior::OnTriggerStay(Collider& i_Other) {
  if (!i_Other.sceneObject().CompareTag(racer::kObstacleTag)) return;
  // Checked at each stay step, so switching to Fire while blocked frees the racer, and switching
  // away inside the obstacle stops it again. It also overrides the run value that a switch to
  // another blocked type has just set.
  const bool passes = MonsterType == ::MonsterType::Fire;
  SetFollowerEnabled(passes);
  SetRun(passes ? 1.0f : 0.0f);
}

void PlayerBehavior::SetFollowerEnabled(bool i_Enabled) {
  // Only the flag changes; the follower keeps its speed and distance, so a freed racer goes on
  // from where it stood.
  if (PathFollower* follower = m_PathFollower.Get()) follower->SetEnabled(i_Enabled);
}

void PlayerBehavior::SetRun(float i_Value) { racer::SetRun(m_Animator.Get(), i_Value); }
