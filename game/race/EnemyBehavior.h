#pragma once
// A computer racer. It runs the level path on its own follower under the same speed rule as
// the player's racer and picks its monster by itself on every block it enters: a Fire block
// always makes it Fire, a block of its own type or a neutral block keeps it, any other block
// draws one of the level's offered types uniformly from the global random generator. The first
// computer racer to touch the finish line while the level is played loses it for the player.
//
// Skill grows with the level counter when authored so: before the uniform draw, the racer
// takes the block's own type with MatchChance + MatchChancePerLevel x (level index), at most
// MatchChanceMax. At the default 0 the choice is the uniform draw alone.
#include <optional>
#include <span>

#include "game/race/MonsterCollections.h"
#include "game/race/PathFollower.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Slider.h"

class EnemyBehavior : public Behaviour {
  MR_OBJECT(EnemyBehavior, Behaviour)
 public:
  /// Set by the in-game screen; may be absent.
  Handle<Slider> PositionSlider;
  float MatchChance = 0;
  float MatchChancePerLevel = 0;
  float MatchChanceMax = 1;

  static void Reflect(Reflector& r);
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& i_Other) override;
  void OnTriggerStay(Collider& i_Other) override;

  /// Shows the model of that type; a type without a model keeps the present one (error line).
  void SwitchMonster(MonsterType i_MonsterType);
  /// The racer's choice on the block it entered last.
  void SwitchMonsterRandomly();
  /// Level loaded: follower off, every model hidden, the stick man shown standing.
  void ResetData();
  /// Level started: follower on, running at the level's same-type speed.
  void StartMoving();
  /// Sets the follower's speed; the caller writes "Run".
  void ChangeSpeed(float i_Speed);

  /// The choice rule on its own: the type to switch to, or none to keep the present monster.
  /// Draws from the global random generator only for a block of another type; an empty offer
  /// keeps the present monster. With a match chance above 0 it first draws whether to take an
  /// offered block type outright.
  static std::optional<MonsterType> ChooseMonster(MonsterType i_Block, MonsterType i_Current,
                                                  std::span<const MonsterType> i_Offered, float i_MatchChance = 0);
  /// The match chance at a level index.
  float MatchChanceAt(int32_t i_LevelIndex) const;

  MonsterType CurrentMonsterType() const { return m_MonsterType; }
  MonsterType CurrentBlock() const { return m_CurrentBlock; }
  float Speed() const { return m_Speed; }
  SceneObject* ActivatedMonster() const { return m_ActivatedMonster.Get(); }
  AnimationController* Animator() const { return m_Animator.Get(); }
  PathFollower* Follower() const { return m_PathFollower.Get(); }

 private:
  void SetFollowerEnabled(bool i_Enabled);

  MonsterType m_MonsterType = MonsterType::Fire;
  MonsterType m_CurrentBlock = MonsterType::Fire;
  float m_Speed = 0.0f;
  Handle<PathFollower> m_PathFollower;
  MonsterObject m_Monsters;
  Handle<AnimationController> m_Animator;
  Handle<SceneObject> m_ActivatedMonster;
  Handle<SceneObject> m_StickMan;
  bool m_Subscribed = false;
};
