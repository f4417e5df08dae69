#pragma once
// The run of a racer's figure: a bob, a forward lean and a side wobble in the style of its
// monster type, at a rate that follows the "Run" parameter of the figure's animation controller
// (strides per second times "Run"), standing still at 0; and a short squash and stretch when
// the figure is switched in.
//
// Only the figure's children move, about the figure's feet: the figure object itself, which the
// camera follows and the effects are placed at, and the racer with its follower and collider,
// stay where the race puts them. Each child's authored pose is taken when the figure is first
// enabled and written back exactly whenever the figure stands still, squashes no more, or is
// switched off. The bobbing, the lean and the squash all obey Juice::MotionAllowed().
#include <vector>

#include "game/core/MonsterType.h"
#include "platform/core/Component.h"
#include "platform/base/Math.h"

class AnimationController;

class RunMotion : public Behaviour {
  MR_OBJECT(RunMotion, Behaviour)
 public:
  /// The style of the motion; None is the neutral stick man's.
  ::MonsterType MonsterType = ::MonsterType::None;
  /// Strides per second at "Run" 1, before the type's own pace.
  float StridesPerSecond = 1.6f;
  /// The height of the figure's feet in its own space: the point it leans and squashes about.
  float FeetHeight = -0.5f;

  static constexpr float kSquashSeconds = 0.15f;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// Starts the squash and stretch of a switch; one running is started over. Nothing while
  /// motion is reduced.
  void SquashAndStretch();
  bool IsSquashing() const { return m_SquashLeft > 0; }
  /// Strides per second now: the type's pace times "Run" (0 without an enabled controller).
  float Rate() const;
  /// Where in its stride the figure is, radians in [0, 2 pi).
  float Phase() const { return m_Phase; }
  /// How far the motion is faded in, 0 (standing) to the "Run" value it eases towards.
  float Amplitude() const { return m_Amplitude; }

 private:
  struct Rest {
    Handle<Transform> transform;
    Vector3 position, scale;
    Quaternion rotation;
  };
  void TakeRestPoses();
  void WriteRest();
  void WritePose(Vector3 i_Offset, Quaternion i_Turn, Vector3 i_Scale);
  AnimationController* Animator() const;

  std::vector<Rest> m_Rest;
  bool m_HasRest = false;
  bool m_AtRest = true;
  float m_Phase = 0;
  float m_Amplitude = 0;
  float m_SquashLeft = 0;
};
