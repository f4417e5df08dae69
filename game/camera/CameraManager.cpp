/*
 * Moves a chain of nested transforms, each from its own source, so the motions add up instead of
 * overwriting one another. State changes and level loads start tweens, physics steps copy the
 * racer's position to the holder, and a coroutine offsets the camera itself. Enabling subscribes
 * to static game and player events and disabling unsubscribes, with m_Subscribed keeping the two
 * in balance. Rig transforms are fetched through handles and checked at each use, so a partly
 * wired rig moves just the parts it has.
 */
#include "game/camera/CameraManager.h"

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/effects/Juice.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace {
// The racer's shown model once the racer exposes one; until then the racer's own transform.
template <class P>
Transform* ShownModelOf(P& player) {
  // The test depends on P, so the branch that does not fit the racer's type is never instantiated.
  // A racer with no shown model gives null, and the callers then leave the holder where it is.
  if constexpr (requires { player.ActivatedMonster.Get(); }) {
    if (auto* shown = player.ActivatedMonster.Get()) return &shown->transform();
    return nullptr;
  } else {
    return &player.transform();
  }
}

using ZoomOneStep = void (CameraManager::*)();

// The game manager's own lookup logs when it has none; the camera also runs without one.
// The flow side is cast once, when the manager is found, and kept while its object lives.
GameFlow* FindGame() {
  static Handle<Behaviour> cached;
  static GameFlow* flow = nullptr;
  // The handle turns false once the manager's object is gone, which triggers a new search. While
  // none is found the search repeats on every call.
  if (!cached) {
    GameFlow* found = Engine::Current().FindFirstObjectOfType<GameFlow>();
    cached = dynamic_cast<Behaviour*>(found);
    flow = cached ? found : nullptr;
  }
  return cached ? flow : nullptr;
}
}  // namespace

void CameraShakeData::Reflect(Reflector& r) {
  r.Field("Delay", &CameraShakeData::Delay)
      .Field("PositionMagnitude", &CameraShakeData::PositionMagnitude)
      .Field("RotationMagnitude", &CameraShakeData::RotationMagnitude)
      .Field("Durration", &CameraShakeData::Durration)
      .Field("ShakeRotation", &CameraShakeData::ShakeRotation)
      .Field("ShakePosition", &CameraShakeData::ShakePosition)
      .Field("PositionAxis", &CameraShakeData::PositionAxis)
      .Field("RotationAxis", &CameraShakeData::RotationAxis)
      .Field("EaseCurve", &CameraShakeData::EaseCurve);
}

void CameraManager::Reflect(Reflector& r) {
  r.Field("m_CameraState", &CameraManager::m_CameraState, FieldFlags::Hidden)
      .Field("CameraPositions", &CameraManager::CameraPositions)
      .Field("GameCamera", &CameraManager::GameCamera)
      .Field("m_Holder", &CameraManager::m_Holder, FieldFlags::Authored)
      .Field("m_Rotator", &CameraManager::m_Rotator, FieldFlags::Authored)
      .Field("m_Hand", &CameraManager::m_Hand, FieldFlags::Authored)
      .Field("m_Zoom", &CameraManager::m_Zoom, FieldFlags::Authored)
      .Field("m_FollowOffset", &CameraManager::m_FollowOffset, FieldFlags::Authored)
      .Field("LevelZoomCoeffiecient", &CameraManager::LevelZoomCoeffiecient)
      .Field("IsShakeAllowed", &CameraManager::IsShakeAllowed)
      .Field("ShakeData", &CameraManager::ShakeData);
}

void CameraManager::SetRig(Transform* holder, Transform* rotator, Transform* hand, Transform* zoom, Camera* camera) {
  m_Holder = holder;
  m_Rotator = rotator;
  m_Hand = hand;
  m_Zoom = zoom;
  GameCamera = camera;
}

void CameraManager::SetCameraState(CameraStates value) {
  if (value == m_CameraState) return;
  m_CameraState = value;
  ApplyPosition();
}

CameraData CameraManager::CurrentCameraPosition() const {
  const CameraData* pose = CameraPositions.Find(m_CameraState);
  return pose ? *pose : CameraData{};
}

void CameraManager::ApplyPosition() {
  const CameraData* pose = CameraPositions.Find(m_CameraState);
  if (!pose) return;
  Transform* rotator = m_Rotator.Get();
  Transform* hand = m_Hand.Get();
  // Running tweens are stopped before either path below, otherwise an older transition would keep
  // writing to the same transforms and pull them off the new pose.
  if (rotator) Tweens::Kill(rotator);
  if (hand) Tweens::Kill(hand);
  // With motion reduced the race starts on its pose: the swoop into it is what sickens.
  if (m_CameraState == CameraStates::Start && !Juice::MotionAllowed()) {
    if (rotator) rotator->SetLocalEulerAngles(pose->Rotation);
    if (hand) hand->SetLocalPosition(pose->Position);
    return;
  }
  if (rotator) Tweens::LocalRotate(rotator, pose->Rotation, pose->TweenDuration);
  if (hand) Tweens::LocalMove(hand, pose->Position, pose->TweenDuration);
}

Transform* CameraManager::Target() const {
  GameFlow* game = FindGame();
  Level* level = game ? game->PlayedLevel() : nullptr;
  PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  return player ? ShownModelOf(*player) : nullptr;
}

void CameraManager::UpdateLevelZoom(int i_Level) {
  if (Transform* zoom = m_Zoom.Get())
    Tweens::LocalMove(zoom, Vector3(0, 0, 1) * (float(i_Level) * LevelZoomCoeffiecient), 1.0f);
}

void CameraManager::UpdateLevelZoom() {
  Transform* zoom = m_Zoom.Get();
  if (!zoom) return;
  // The tween to zero begun in OnEnable may still be running when a level loads, and two tweens
  // must not drive the zoom at once.
  Tweens::Kill(zoom);
  Tweens::LocalMove(zoom, Vector3(0, 0, LevelZoomCoeffiecient), 1.0f);
}

void CameraManager::setTarget() {
  Transform* holder = m_Holder.Get();
  Transform* target = Target();
  if (!holder || !target) return;
  const Vector3 p = target->position();
  // Takes just the x axis from the racer and puts the holder at zero height and depth. With the
  // racer at x 10 and an offset of 3 the holder lands at 7. The y and z offsets come into play
  // with the first physics step of the race.
  holder->SetPosition(Vector3(p.x - m_FollowOffset.x, 0, 0));
}

void CameraManager::OnEnable() {
  if (!m_Subscribed) {
    // The cast picks the overload without a parameter; OnDisable needs the same cast to remove
    // this very handler.
    GameFlow::OnLevelLoaded.Add(this, static_cast<ZoomOneStep>(&CameraManager::UpdateLevelZoom));
    GameFlow::OnLevelLoaded.Add(this, &CameraManager::setTarget);
    PlayerBehavior::OnWrongMonster.Add(this, &CameraManager::ShakeOnMistake);
    PlayerBehavior::OnObstacleHit.Add(this, &CameraManager::ShakeOnMistake);
    m_Subscribed = true;
  }
  // A handle still held for a routine that no longer runs means the shake was cut off before its
  // own cleanup, so the cleanup is done here.
  if (m_ShakeRoutine && !IsShaking()) {
    m_ShakeRoutine = {};
    ResetCamera();
  }
  ApplyPosition();
  UpdateLevelZoom(0);
}

// Re-enabling must not subscribe twice, so the handlers go with the disable.
void CameraManager::OnDisable() {
  if (!m_Subscribed) return;
  GameFlow::OnLevelLoaded.Remove(this, static_cast<ZoomOneStep>(&CameraManager::UpdateLevelZoom));
  GameFlow::OnLevelLoaded.Remove(this, &CameraManager::setTarget);
  PlayerBehavior::OnWrongMonster.Remove(this, &CameraManager::ShakeOnMistake);
  PlayerBehavior::OnObstacleHit.Remove(this, &CameraManager::ShakeOnMistake);
  m_Subscribed = false;
}

// Covers destruction without a preceding disable; after a disable m_Subscribed is already false
// and this does nothing.
void CameraManager::OnDestroy() { OnDisable(); }

void CameraManager::OnPhysicsStep() {
  GameFlow* game = FindGame();
  // Outside play the holder keeps its last place, so the win and fail poses are framed around a
  // resting point.
  if (!game || game->GameState() != GameStates::Playing) return;
  Transform* holder = m_Holder.Get();
  Transform* target = Target();
  if (holder && target) holder->SetPosition(target->position() - m_FollowOffset);
}

void CameraManager::Shake(float i_Magnitude) { DoShakeRoutine(ShakeData, i_Magnitude); }

// Zero stands for no new magnitude, so the one stored in ShakeData is used.
void CameraManager::ShakeOnMistake() { Shake(0); }

bool CameraManager::ShakeAllowed() const { return IsShakeAllowed && Juice::MotionAllowed(); }

void CameraManager::DoShakeRoutine(const CameraShakeData& i_Shake, float i_PositionMagnitude) {
  // Compared by address: passing ShakeData itself makes the routine read the live settings, while
  // other settings are used as a copy.
  const bool own = &i_Shake == &ShakeData;
  // Stored ahead of the checks below, so a call made during a shake on the live settings changes
  // its strength even though no second shake starts.
  if (i_PositionMagnitude != 0) ShakeData.PositionMagnitude = i_PositionMagnitude;
  if (!ShakeAllowed() || IsShaking()) return;
  m_ShakeRoutine = StartRoutine(ShakeRoutine(i_Shake, own));
}

bool CameraManager::IsShaking() const {
  return m_ShakeRoutine && engine().scheduler().IsRoutineRunning(m_ShakeRoutine);
}

void CameraManager::ResetCamera() {
  if (Camera* camera = GameCamera.Get()) {
    camera->transform().SetLocalPosition(Vector3::Zero());
    camera->transform().SetLocalEulerAngles(Vector3::Zero());
  }
}

Routine CameraManager::ShakeRoutine(CameraShakeData i_Shake, bool i_UseOwn) {
  // The captured i_Shake is the coroutine's own by-value parameter, which lives as long as the
  // routine, so the reference stays valid across the waits.
  auto data = [this, &i_Shake, i_UseOwn]() -> const CameraShakeData& { return i_UseOwn ? ShakeData : i_Shake; };
  // The routine already counts as running during the delay, so further shake requests are turned
  // away.
  if (data().Delay > 0) co_await Seconds(data().Delay);
  m_TimeLeft = data().Durration;
  ResetCamera();
  // Permission is asked again on every pass, so switching shakes or motion off ends a running
  // shake early and still reaches the reset below.
  while (m_TimeLeft > 0 && ShakeAllowed()) {
    const CameraShakeData& s = data();
    // With 0.1 s left of 0.2 s the curve is read at 0.5. The linear default gives 0.5, so a
    // position magnitude of 0.1 becomes 0.05 and each axis is offset by at most that, times its
    // axis factor.
    const float remaining = s.EaseCurve.Evaluate(m_TimeLeft / s.Durration);
    // Looked up anew on each pass, since the camera may have been destroyed during the last wait.
    Transform* camera = GameCamera ? &GameCamera->transform() : nullptr;
    if (s.ShakePosition) {
      m_PositionShakeMagnitude = remaining * s.PositionMagnitude;
      const float m = m_PositionShakeMagnitude;
      // Each axis takes its own random draw, and the offset is set from zero rather than added to
      // the previous one, so the camera cannot drift away.
      m_ShakeX = m * Juice::Range(-1.0f, 1.0f) * s.PositionAxis.x;
      m_ShakeY = m * Juice::Range(-1.0f, 1.0f) * s.PositionAxis.y;
      m_ShakeZ = m * Juice::Range(-1.0f, 1.0f) * s.PositionAxis.z;
      if (camera) camera->SetLocalPosition(Vector3(m_ShakeX, m_ShakeY, m_ShakeZ));
    }
    if (s.ShakeRotation) {
      m_RotationShakeMagnitude = remaining * s.RotationMagnitude;
      const float m = m_RotationShakeMagnitude;
      // The position offsets have been applied by now, so the same three fields can be reused for
      // the angles.
      m_ShakeX = m * Juice::Range(-1.0f, 1.0f) * s.RotationAxis.x;
      m_ShakeY = m * Juice::Range(-1.0f, 1.0f) * s.RotationAxis.y;
      m_ShakeZ = m * Juice::Range(-1.0f, 1.0f) * s.RotationAxis.z;
      if (camera) camera->SetLocalEulerAngles(Vector3(m_ShakeX, m_ShakeY, m_ShakeZ));
    }
    co_await EndOfFrame();
    m_TimeLeft -= engine().deltaTime();
  }
  co_await NextFrame();
  // The handle is cleared after the camera is back at zero, so a new shake cannot start in
  // between.
  ResetCamera();
  m_ShakeRoutine = {};
}
