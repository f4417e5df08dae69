/*
 * These movers place their object relative to something else: a frame transform, a path or a
 * followed target. The two steered ones turn input into a velocity along the frame's forward and
 * right and scale it by the frame time, while the path sitter and the follower compute their place
 * outright. Each step checks its references first, then moves, then turns, because some headings
 * depend on the new position.
 */
#include "prototypes/PathMovers.h"

#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "prototypes/PrototypeText.h"

namespace {
/// Reports a missing reference once per component; true when it is missing.
bool Missing(bool absent, bool& reported, const char* text, const Object* context) {
  if (!absent) return false;
  // The flag belongs to the calling component and is not cleared here, so a reference that is set
  // and later lost again is not logged a second time.
  if (!reported) Log::Error(text, context);
  reported = true;
  return true;
}

// x comes first in atan2 so that 0 degrees faces +z and angles grow towards +x: (0, 1) gives 0,
// (1, 0) gives 90.
Quaternion Yaw(float x, float z) { return Quaternion::Euler(0, std::atan2(x, z) * Mathf::Rad2Deg, 0); }
}  // namespace

void CharacterMovement::Reflect(Reflector& r) {
  r.Field("pathMinionPlayer", &CharacterMovement::pathMinionPlayer)
      .Field("joysticSensitivityX", &CharacterMovement::joysticSensitivityX)
      .Field("joysticSensitivityZ", &CharacterMovement::joysticSensitivityZ)
      .Field("speedX", &CharacterMovement::speedX)
      .Field("speedZ", &CharacterMovement::speedZ)
      .Field("limitXMin", &CharacterMovement::limitXMin)
      .Field("limitXMax", &CharacterMovement::limitXMax);
}

void CharacterMovement::MovePlayer() {
  const Input& input = this->input();
  const Vector3 axes{input.GetAxis("Horizontal"), 0, input.GetAxis("Vertical")};
  // Normalising keeps diagonals from being faster and makes a partial push count as a full one:
  // axes 0.3 and 0.4 become 0.6 and 0.8.
  const Vector3 dir = axes.Normalized();
  if (dir.Magnitude() <= 1e-5f) return;
  const Transform* frame = pathMinionPlayer.Get();
  if (Missing(!frame, m_bReported, "CharacterMovement: pathMinionPlayer is not set", this)) return;

  Transform& t = transform();
  // Saved before the move, both to undo the step at the limits and for GetSpeedCharacter to
  // measure from.
  m_v3LastCharacterPosition = t.position();
  const Vector3 velocity =
      frame->forward() * (dir.z * joysticSensitivityZ) + frame->right() * (dir.x * joysticSensitivityX);
  t.SetPosition(t.position() + velocity * Time::deltaTime());
  m_v3RelativePositionFromMinion = frame->InverseTransformPoint(t.position());
  // The limits themselves are still inside. Outside them the whole step is undone, its forward
  // part too, so pushing diagonally against a limit stops the character.
  if (m_v3RelativePositionFromMinion.x > limitXMax || m_v3RelativePositionFromMinion.x < limitXMin)
    t.SetPosition(m_v3LastCharacterPosition);
  // The heading follows the input even when the step was undone.
  t.SetRotation(Yaw(velocity.x, velocity.z));
}

float CharacterMovement::GetSpeedCharacter() const {
  // A distance per step, not per second: 5 units per second in a frame of 0.02 s gives 0.1.
  return Vector3::Distance(transform().position(), m_v3LastCharacterPosition);
}

void Minion::Reflect(Reflector& r) {
  r.Field("pathCreator", &Minion::pathCreator)
      .Field("target", &Minion::target)
      .Field("m_fWidthRoad", &Minion::m_fWidthRoad, FieldFlags::Authored);
}

void Minion::OnFrame() {
  const PathCreator* creator = pathCreator.Get();
  const Transform* goal = target.Get();
  if (Missing(!creator || !goal, m_bReported, "Minion: pathCreator or target is not set", this)) return;
  const VertexPath& path = creator->path();
  if (path.IsEmpty()) return;  // not built yet
  Transform& t = transform();
  // Moved first, because the rotation below is looked up at the path distance of this new
  // position, not of the target.
  t.SetPosition(path.ClosestPoint(goal->position()));
  const Vector3 e =
      path.RotationAtDistance(path.ClosestDistance(t.position()), EndOfPathInstruction::Loop).EulerAngles();
  t.SetRotation(Quaternion::Euler(e.x, e.y, 0));
}

bool Minion::ItsOutOfTheRoad(const Transform& other) { return ItsOutOfTheRoad(other.position()); }

bool Minion::ItsOutOfTheRoad(Vector3 point) {
  // Kept in a member so that relativePositionFromMinion returns the point tested last. Only its x
  // decides: with a width of 9, 9 and -9 are on the road and 9.5 is off.
  m_v3RelativePositionFromMinion = transform().InverseTransformPoint(point);
  return m_v3RelativePositionFromMinion.x > m_fWidthRoad || m_v3RelativePositionFromMinion.x < -m_fWidthRoad;
}

void TransformFollower::Reflect(Reflector& r) {
  r.Field("target", &TransformFollower::target)
      .Field("targetLookAt", &TransformFollower::targetLookAt)
      .Field("offsetPosition", &TransformFollower::offsetPosition)
      .Field("offsetRotation", &TransformFollower::offsetRotation)
      .Field("offsetPositionSpace", &TransformFollower::offsetPositionSpace)
      .Field("lookAt", &TransformFollower::lookAt);
}

void TransformFollower::Refresh() {
  const Transform* followed = target.Get();
  if (!followed) {
    Log::Warning("Missing target ref !", this);
    return;
  }
  Transform& t = transform();
  // Self lets the offset turn and scale with the target, World adds it along the world axes. For
  // an unscaled target at (10, 0, 0) yawed 90 degrees, an offset of (0, 0, -5) gives (5, 0, 0) in
  // Self and (10, 0, -5) in World.
  t.SetPosition(offsetPositionSpace == Space::Self ? followed->TransformPoint(offsetPosition)
                                                   : followed->position() + offsetPosition);
  if (!lookAt) {
    t.SetRotation(followed->rotation());
    return;
  }
  const Transform* watched = targetLookAt.Get();
  if (Missing(!watched, m_bReported, "TransformFollower: targetLookAt is not set", this)) return;
  // offsetRotation is added to the watched position as a displacement, not applied as angles: (0,
  // 2, 0) aims 2 units above it.
  t.LookAt(watched->position() + offsetRotation);
}

void RunnerMovement::Reflect(Reflector& r) {
  r.Field("m_Tpath", &RunnerMovement::m_Tpath)
      .Field("joystick", &RunnerMovement::joystick)
      .Field("joystickXSpeed", &RunnerMovement::joystickXSpeed)
      .Field("joystickYSpeed", &RunnerMovement::joystickYSpeed)
      .Field("joystickMinMagnitude", &RunnerMovement::joystickMinMagnitude)
      .Field("canMove", &RunnerMovement::canMove)
      .Field("lookAtDirection", &RunnerMovement::lookAtDirection)
      .Field("canGoBackward", &RunnerMovement::canGoBackward);
}

void RunnerMovement::MoveRelativeToWorld() {
  const Joystick* stick = joystick.Get();
  const Transform* frame = m_Tpath.Get();
  if (Missing(!stick || !frame, m_bReported, "RunnerMovement: joystick or m_Tpath is not set", this)) return;
  const Vector2 d = stick->Direction();
  float y = d.y;
  // Backward input is dropped only when the runner does not turn to its direction; with
  // lookAtDirection on, canGoBackward has no effect.
  if (!canGoBackward && !lookAtDirection) y = Mathf::Clamp01(y);
  // Tests the stick before y was clamped. When it returns, the stored direction vectors keep the
  // values of the last step that passed.
  if (!(d.Magnitude() > joystickMinMagnitude && canMove)) return;
  // The stick is not normalised, so half a push gives half the speed: 0.5 at speed 5 is 2.5 units
  // per second.
  m_v3RightDirection = frame->right() * (d.x * joystickXSpeed);
  m_v3ForwardDirection = frame->forward() * (y * joystickYSpeed);
  m_v3NextDirection = m_v3RightDirection + m_v3ForwardDirection;
  Transform& t = transform();
  // A frame longer than one second counts as one second, which bounds the jump after a stall.
  t.SetPosition(t.position() + m_v3NextDirection * Mathf::Clamp01(Time::deltaTime()));
  if (lookAtDirection) t.SetRotation(Yaw(d.x, d.y));
}

void RunnerMovement::DebugJoystickInformations() const {
  const Joystick* stick = joystick.Get();
  if (!stick) return;
  using namespace PrototypeText;
  Log::Info("Joystick Horizontal Axis = " + Number(stick->Horizontal()) +
                ", Joystick Vertical Axis = " + Number(stick->Vertical()),
            this);
  Log::Info("Joystick Direction = " + Vector(stick->Direction()) +
                ", Joystick Direction Magnitude = " + Number(stick->Direction().Magnitude()),
            this);
}

void RunnerMovement::DebugMovementInformations() const {
  using namespace PrototypeText;
  // These are velocities in units per second, before the frame time is applied.
  Log::Info("Forward Direction = " + Vector(m_v3ForwardDirection) + ", Right Direction = " + Vector(m_v3RightDirection),
            this);
  Log::Info("Next Direction = " + Vector(m_v3NextDirection), this);
}
