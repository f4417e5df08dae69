#pragma once
// The player's racer. It runs the level path on its follower and shows the neutral stick man
// or one monster of the level's offer, in the form its unlock progress has reached. Entering a
// block sets the speed by the speed rule (neutral block: basic speed; the monster's own type:
// same-type speed and a happy emoji; any other type: different-type speed, a sad emoji or the
// block's own reaction, and slow motion); a ghost block darkens the light. Obstacles hold every
// monster but Fire; the finish line wins the level.
//
// A tap for the next block's monster within SwitchLookAhead of that block is an early switch:
// the model changes at once, the racer keeps its speed on the block it is on and gets the
// same-type speed on entering. With SwitchLookAhead 0 every tap is judged by the block the
// racer is on.
//
// Every model, form and effect is an authored scene object under the racer: the racer only
// activates, deactivates and plays them.
#include <array>
#include <vector>

#include "foundation/Event.h"
#include "game/race/MonsterCollections.h"
#include "game/race/PathFollower.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Slider.h"

class Ground;

class PlayerBehavior : public Behaviour {
  MR_OBJECT(PlayerBehavior, Behaviour)
 public:
  /// Compared with every block; changed only by SwitchMonster (a level reset keeps it).
  ::MonsterType MonsterType = ::MonsterType::Fire;
  /// Set by the in-game screen; may be absent.
  Handle<Slider> PositionSlider;
  /// Every form of every monster type.
  MonsterObjects m_MonstersObjects;
  /// The model shown now (the stick man or a monster form); the camera follows it.
  Handle<SceneObject> ActivatedMonster;
  /// Track distance before the next block within which a tap for its monster counts for it.
  float SwitchLookAhead = 0;

  /// Raised by the player's racer for the feedback on screen: a switch to the monster of the
  /// block it is on, a switch to another one or an entry into a block of another monster, and
  /// an obstacle that holds it.
  static inline Event OnRightMonster{Event::Nothing()};
  static inline Event OnWrongMonster{Event::Nothing()};
  static inline Event OnObstacleHit{Event::Nothing()};
  /// Raised after every switch the player asked for, once it has been judged.
  static inline Event OnSwitched{Event::Nothing()};
  /// Raised when the racer enters a block, after its speed is set (CurrentGround is that block).
  static inline Event OnBlockEntered{Event::Nothing()};

  static void Reflect(Reflector& r);
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& i_Other) override;
  void OnTriggerStay(Collider& i_Other) override;

  /// Shows the monster of that type and applies the speed rule to the block entered last.
  /// A type the present level does not offer changes nothing (error line).
  void SwitchMonster(::MonsterType i_MonsterType);
  /// Level generated: follower off, light normal, the level's monsters picked in their unlocked
  /// forms, the stick man shown standing.
  void ResetData();
  /// Level started: follower on, running at the level's same-type speed.
  void StartMoving();
  /// Sets the follower's speed and the "Run" rate, then the monster's own effect.
  void ChangeSpeed(float i_Speed);
  void PlayHappyEmoji();
  void PlaySadEmoji();
  /// The monster's own effect runs exactly while it runs on a block of its own type.
  void ToggleMonsterVFX();

  ::MonsterType CurrentBlock() const { return m_CurrentBlock; }
  /// The block the racer entered last, as the generator lists it; none before the first.
  const Ground* CurrentGround() const;
  float Speed() const { return m_Speed; }
  AnimationController* Animator() const { return m_Animator.Get(); }
  PathFollower* Follower() const { return m_PathFollower.Get(); }
  /// The model of each type offered in the present level.
  const MonsterObject& Monsters() const { return m_Monsters; }

  /// The next block ahead of the one entered last (the first block before any), and its
  /// distance along the track from the racer's front; null at the end of the track.
  const Ground* NextBlock(float* o_Distance = nullptr) const;
  /// Whether a tap for that type now would be an early switch.
  bool IsEarlySwitch(::MonsterType i_MonsterType) const;
  /// How the player's switches of this level were judged: right (the block's monster, also
  /// early) and wrong. A switch on a neutral block is neither.
  int GoodSwitches() const { return m_GoodSwitches; }
  int BadSwitches() const { return m_BadSwitches; }
  /// The block type this level's racer ran on longest with another monster (game seconds);
  /// None when it never did.
  ::MonsterType LongestMismatch(float* o_Seconds = nullptr) const;
  /// The neutral model shown from a level reset until the first switch.
  SceneObject* StickMan() const { return m_StickMan.Get(); }

 private:
  void SetFollowerEnabled(bool i_Enabled);
  void SetRun(float i_Value);
  /// Places an effect at the shown model plus the emoji offset and plays it.
  void PlayAtMonster(ParticleEffect& i_Effect);
  void EnterBlock(const Ground& i_Ground);
  /// The racer's front along the track: its collider's leading edge, else its position.
  float Front() const;

  ::MonsterType m_CurrentBlock = ::MonsterType::Fire;
  float m_Speed = 0.0f;
  Handle<PathFollower> m_PathFollower;
  MonsterObject m_Monsters;
  Handle<ParticleEffect> m_SmokeVFX;
  Handle<AnimationController> m_Animator;
  MonsterVFX m_ParticleVFX;
  MonsterVFX m_BlockParticleVFX;
  std::vector<Handle<ParticleEffect>> m_HappyEmoji;
  Handle<ParticleEffect> m_SadEmoji;
  Vector3 m_EmojiOffset;
  Handle<SceneObject> m_StickMan;
  Handle<Ground> m_CurrentGround;
  int m_GoodSwitches = 0, m_BadSwitches = 0;
  // Indexed by the type's value; values beyond the table are not counted.
  std::array<float, 16> m_MismatchSeconds{};
};
