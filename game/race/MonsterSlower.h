#pragma once
// A terrain creature: a monster of one type standing on a block (block -> holder -> creature).
// While the player's racer overlaps its trigger with a monster of another type, it attacks and
// chases a point near the racer, but only within the z range of its block; when the racer
// leaves, switches to the creature's type, or the creature has left its range, it walks home.
// Outside play it stands still. It never changes the racer's speed.
//
// Design note: the range is the block collider's extent along the block's z axis, written in
// the creature's parent space (the space of its local position), so it holds for a block
// anywhere on the track, moved, rotated or scaled as a whole.
#include <string_view>

#include "game/core/MonsterType.h"
#include "game/race/MonsterCollections.h"
#include "platform/graphics/Effects.h"
#include "platform/physics/Physics.h"

class MonsterSlower : public Behaviour {
  MR_OBJECT(MonsterSlower, Behaviour)
 public:
  static constexpr std::string_view kAttacking = "Attacking";
  static constexpr std::string_view kPlayerTag = "Player";
  /// Radius of the disc around the racer in which the chase point lies.
  static constexpr float kTargetRadius = 5.0f;

  /// One model per monster type under the creature; only the creature's own type is shown.
  MonsterObject Monsters;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerStay(Collider& i_Other) override;
  void OnTriggerExit(Collider& i_Other) override;

  MonsterType CreatureType() const { return m_MonsterType; }
  void SetCreatureType(MonsterType i_Type) { m_MonsterType = i_Type; }
  float Speed() const { return m_Speed; }
  void SetSpeed(float i_Speed) { m_Speed = i_Speed; }
  bool IsFollowing() const { return m_Following; }
  AnimationController* Animator() const { return m_Animator.Get(); }
  Vector3 TargetPoint() const { return m_TargetPoint; }
  float MinRangeZ() const { return m_MinRangeZ; }
  float MaxRangeZ() const { return m_MaxRangeZ; }
  Vector3 InitPosition() const { return m_InitPosition; }

 private:
  void ShowOwnModel();
  void ComputeRange();
  bool InRange() const;
  void SetFollowing(bool i_Following);

  MonsterType m_MonsterType = MonsterType::Fire;
  float m_Speed = 1.0f;
  bool m_Following = false;
  Handle<AnimationController> m_Animator;
  Vector3 m_TargetPoint;
  float m_MaxRangeZ = 0.0f;
  float m_MinRangeZ = 0.0f;
  Vector3 m_InitPosition;
};
