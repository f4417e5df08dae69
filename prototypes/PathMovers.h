#pragma once
// Stand-alone movers: a character steered by the input axes inside lateral limits, an object
// pinned to a path, a transform follower with offsets and a joystick runner. All move in the
// per-frame step by the frame time. A missing reference is reported once with an error line
// and the component then stands still.
#include "platform/core/SceneObject.h"
#include "platform/path/PathCreator.h"
#include "platform/ui/Joystick.h"

/// The frame an offset is given in.
enum class Space : int32_t { World, Self };
MR_ENUM_NAMES(Space, {"World", 0}, {"Self", 1})

/// Walks along the forward and right of `pathMinionPlayer` with the "Horizontal" and
/// "Vertical" axes; a step that would leave [limitXMin, limitXMax] sideways is taken back.
class CharacterMovement : public Behaviour {
  MR_OBJECT(CharacterMovement, Behaviour)
 public:
  Handle<Transform> pathMinionPlayer;
  float joysticSensitivityX = 5;
  float joysticSensitivityZ = 5;
  float speedX = 1;
  float speedZ = 1;
  float limitXMin = 0;
  float limitXMax = 0;

  static void Reflect(Reflector& r);
  void OnFrame() override { MovePlayer(); }
  void MovePlayer();
  /// Distance moved in the last step that had input (0 when it was taken back).
  float GetSpeedCharacter() const;

 private:
  Vector3 m_v3RelativePositionFromMinion;
  Vector3 m_v3LastCharacterPosition;
  bool m_bReported = false;
};

/// Sits on the path point nearest to `target`, facing along the path without roll.
class Minion : public Behaviour {
  MR_OBJECT(Minion, Behaviour)
 public:
  Handle<PathCreator> pathCreator;
  Handle<Transform> target;

  static void Reflect(Reflector& r);
  void OnFrame() override;
  bool ItsOutOfTheRoad(const Transform& other);
  /// True when the point lies more than the road's half width sideways of the minion.
  bool ItsOutOfTheRoad(Vector3 point);
  Vector3 relativePositionFromMinion() const { return m_v3RelativePositionFromMinion; }

 private:
  Vector3 m_v3RelativePositionFromMinion;
  float m_fWidthRoad = 9;
  bool m_bReported = false;
};

/// Keeps a placement relative to `target` and looks at `targetLookAt` (or copies the target's
/// rotation).
class TransformFollower : public Behaviour {
  MR_OBJECT(TransformFollower, Behaviour)
 public:
  Handle<Transform> target;
  Handle<Transform> targetLookAt;
  Vector3 offsetPosition;
  Vector3 offsetRotation;
  Space offsetPositionSpace = Space::Self;
  bool lookAt = true;

  static void Reflect(Reflector& r);
  void OnFrame() override { Refresh(); }
  void Refresh();

 private:
  bool m_bReported = false;
};

/// Runs along the right and forward of `m_Tpath` as the joystick says.
class RunnerMovement : public Behaviour {
  MR_OBJECT(RunnerMovement, Behaviour)
 public:
  Handle<Transform> m_Tpath;
  Handle<Joystick> joystick;
  float joystickXSpeed = 5;
  float joystickYSpeed = 5;
  /// The joystick must be pushed strictly further than this to move.
  float joystickMinMagnitude = 0.1f;
  bool canMove = true;
  bool lookAtDirection = true;
  bool canGoBackward = true;

  static void Reflect(Reflector& r);
  void OnFrame() override { MoveRelativeToWorld(); }
  void MoveRelativeToWorld();
  void DebugJoystickInformations() const;
  void DebugMovementInformations() const;
  Vector3 nextDirection() const { return m_v3NextDirection; }

 private:
  Vector3 m_v3ForwardDirection;
  Vector3 m_v3RightDirection;
  Vector3 m_v3NextDirection;
  bool m_bReported = false;
};
