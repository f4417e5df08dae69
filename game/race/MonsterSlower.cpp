/*
 * Moves the creature in two spaces: the range check and the walk home use its local position, the
 * chase its world position. Enabling stores the home spot, shows one model, draws a chase offset
 * and measures the range. From then on the trigger callbacks set m_Following and the attack pose,
 * and OnFrame acts on the flag, so the contact decides and the frame moves.
 */
#include "game/race/MonsterSlower.h"

#include <algorithm>

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/race/PlayerBehavior.h"
#include "game/race/RacerSupport.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace {
constexpr uint32_t kRuntime = FieldFlags::Authored | FieldFlags::Hidden;

PlayerBehavior* LevelPlayer() {
  const GameFlow* manager = GameFlow::Instance();
  const Level* level = manager ? manager->PlayedLevel() : nullptr;
  return level ? level->Player.Get() : nullptr;
}
}  // namespace

void MonsterSlower::Reflect(Reflector& r) {
  r.Field("m_MonsterType", &MonsterSlower::m_MonsterType, FieldFlags::Authored)
      .Field("m_Speed", &MonsterSlower::m_Speed, FieldFlags::Authored)
      .Field("m_Following", &MonsterSlower::m_Following, kRuntime)
      .Field("m_Animator", &MonsterSlower::m_Animator, kRuntime)
      .Field("Monsters", &MonsterSlower::Monsters)
      .Field("m_TargetPoint", &MonsterSlower::m_TargetPoint, kRuntime)
      .Field("m_MaxRangeZ", &MonsterSlower::m_MaxRangeZ, kRuntime)
      .Field("m_MinRangeZ", &MonsterSlower::m_MinRangeZ, kRuntime)
      .Field("m_InitPosition", &MonsterSlower::m_InitPosition, kRuntime);
}

void MonsterSlower::OnEnable() {
  // Home is the local position at the moment of enabling, taken anew at each enable.
  m_InitPosition = transform().localPosition();
  ShowOwnModel();
  // Drawn once per enable, so the creature keeps one spot beside the racer: a draw of (0.6, -0.2)
  // gives an offset of 3 in x and -1 in z.
  const Vector2 c = Random::InsideUnitCircle();
  // Only x and z are used: the point lies in a disc around the racer.
  m_TargetPoint = Vector3{kTargetRadius * c.x, kTargetRadius * c.y, kTargetRadius * c.y};
  ComputeRange();
}

void MonsterSlower::ShowOwnModel() {
  for (const auto& [type, model] : Monsters)
    if (SceneObject* object = model.Get()) object->SetActive(false);
  // Cleared first, so that a missing model leaves no animator, which SetFollowing accepts.
  m_Animator.Reset();
  const Handle<SceneObject>* own = Monsters.Find(m_MonsterType);
  SceneObject* model = own ? own->Get() : nullptr;
  if (!model) {
    Log::Error("MonsterSlower: no model of type " + racer::TypeName(m_MonsterType) + "; the creature shows none", this);
    return;
  }
  model->SetActive(true);
  m_Animator = racer::FindAnimator(model);
}

void MonsterSlower::ComputeRange() {
  // An empty range keeps the creature at home when its block cannot be measured.
  m_MinRangeZ = m_MaxRangeZ = 0.0f;
  const Transform* holder = transform().parent();
  const Transform* block = holder ? holder->parent() : nullptr;
  const BoxCollider* box = block ? block->sceneObject().GetComponent<BoxCollider>() : nullptr;
  if (!box) {
    Log::Error("MonsterSlower: no box collider on the block two levels up; the creature stays home", this);
    return;
  }
  const Vector3 halfLength{0.0f, 0.0f, box->size.z * 0.5f};
  // Each end of the box goes from block space through world space into the holder's space. With a
  // box centred at 0 and 10 long, and an unrotated, unscaled holder at z 2 in the block, the ends
  // -5 and 5 become -7 and 3.
  const float a = holder->InverseTransformPoint(block->TransformPoint(box->center - halfLength)).z;
  const float b = holder->InverseTransformPoint(block->TransformPoint(box->center + halfLength)).z;
  // A holder turned half round against its block swaps the two ends, hence the sorting.
  m_MinRangeZ = std::min(a, b);
  m_MaxRangeZ = std::max(a, b);
}

bool MonsterSlower::InRange() const {
  const float z = transform().localPosition().z;
  // Both bounds are exclusive, so the empty range 0 to 0 admits no position and such a creature
  // never chases.
  return z > m_MinRangeZ && z < m_MaxRangeZ;
}

void MonsterSlower::SetFollowing(bool i_Following) {
  m_Following = i_Following;
  if (AnimationController* animator = m_Animator.Get()) animator->SetBool(kAttacking, i_Following);
}

void MonsterSlower::OnTriggerStay(Collider& i_Other) {
  if (!i_Other.CompareTag(kPlayerTag) || !InRange()) return;
  const PlayerBehavior* player = LevelPlayer();
  if (!player) return;
  // Decided again at each stay step, so a switch made inside the trigger starts or ends the chase
  // without a new contact.
  SetFollowing(player->MonsterType != m_MonsterType);
}

void MonsterSlower::OnTriggerExit(Collider& i_Other) {
  if (i_Other.CompareTag(kPlayerTag)) SetFollowing(false);
}

void MonsterSlower::OnFrame() {
  if (!racer::IsPlaying()) return;
  const float step = m_Speed * Time::deltaTime();
  const PlayerBehavior* player = m_Following && InRange() ? LevelPlayer() : nullptr;
  if (player) {
    // A racer without a shown model is chased at its own position.
    const SceneObject* shown = player->ActivatedMonster.Get();
    const Vector3 p = shown ? shown->transform().position() : player->transform().position();
    Transform& self = transform();
    const Vector3 here = self.position();
    // The creature's own height is kept in the move and in the look direction, so it neither
    // climbs nor tilts towards a racer at another height.
    self.SetPosition(Vector3::MoveTowards(here, Vector3{p.x + m_TargetPoint.x, here.y, p.z + m_TargetPoint.z}, step));
    self.LookAt(Vector3{p.x, self.position().y, p.z});
    return;
  }
  // Only the chase ends here; the attack pose is the trigger's to end (exit, or a stay step
  // back in range), so a creature crossing its range edge does not flicker between poses.
  m_Following = false;
  transform().SetLocalPosition(Vector3::MoveTowards(transform().localPosition(), m_InitPosition, step));
}
