#pragma once
// The game camera and its rig: holder -> rotator -> hand -> zoom -> game camera, each a child
// of the one before. Camera states pose the rotator and the hand through tweens; level loads
// pull the zoom and re-place the holder; play makes the holder follow the player's racer; a
// shake routine jitters the game camera alone. The player's mistakes (a wrong monster, switched
// to or run onto, and a gate that holds the racer) shake it; its draws come from the looks' own
// random stream, so a shake never changes what the race draws next, and a reduced-motion
// setting (Juice::MotionAllowed) stops it as IsShakeAllowed does, and cuts the camera to the race
// start's pose instead of tweening it there.
//
// Pose changes always start from wherever the rig is, so an interrupted transition flows into
// the next one. A shake zeroes the camera's local placement when it begins and ends, so outside
// a shake the camera sits exactly on the zoom transform; a shake cut off by deactivation never
// reaches its end, so the next enable puts the camera back and frees the shake slot.
#include <cstdint>

#include "foundation/SerializedDictionary.h"
#include "foundation/Singleton.h"
#include "game/camera/KeyframeCurve.h"
#include "platform/graphics/Rendering.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

enum class CameraStates : int32_t { Idle = 0, Start = 1, WinLevel = 2, FailLevel = 3 };
MR_ENUM_NAMES(CameraStates, {"Idle", 0}, {"Start", 1}, {"WinLevel", 2}, {"FailLevel", 3})

/// One camera pose.
struct CameraData {
  static constexpr const char* kStructName = "CameraData";
  /// Local position of the hand.
  Vector3 Position;
  /// Local Euler angles of the rotator, degrees.
  Vector3 Rotation;
  /// Seconds of the transition into this pose.
  float TweenDuration = 1.0f;
  static void Reflect(Reflector& r) {
    r.Field("Position", &CameraData::Position)
        .Field("Rotation", &CameraData::Rotation)
        .Field("TweenDuration", &CameraData::TweenDuration);
  }
};

struct CameraDict : SerializedDictionary<CameraStates, CameraData> {};

/// The settings of one shake.
struct CameraShakeData {
  static constexpr const char* kStructName = "CameraShakeData";
  float Delay = 0.0f;
  float PositionMagnitude = 0.1f;
  float RotationMagnitude = 5.0f;
  float Durration = 0.2f;
  bool ShakeRotation = false;
  bool ShakePosition = true;
  Vector3 PositionAxis{1, 1, 0};
  Vector3 RotationAxis{1, 1, 1};
  /// Maps the remaining fraction of the shake (1 at its start) to an intensity factor.
  KeyframeCurve EaseCurve = KeyframeCurve::Linear01();
  static void Reflect(Reflector& r);
};

class CameraManager : public Singleton<CameraManager> {
  MR_OBJECT(CameraManager, Singleton<CameraManager>)
 public:
  // ---- authored ----
  CameraDict CameraPositions;
  Handle<Camera> GameCamera;
  Vector3 m_FollowOffset;
  float LevelZoomCoeffiecient = 2.0f;
  bool IsShakeAllowed = true;
  CameraShakeData ShakeData;

  static void Reflect(Reflector& r);

  CameraStates CameraState() const { return m_CameraState; }
  /// A different state is stored and its pose applied; the same state changes nothing.
  void SetCameraState(CameraStates value);
  /// The pose of the current state; the default pose when the state has none.
  CameraData CurrentCameraPosition() const;

  /// The transform of the player's active monster object, or null.
  Transform* Target() const;

  /// Tweens the zoom to `i_Level` steps, leaving running zoom tweens alone.
  void UpdateLevelZoom(int i_Level);
  /// Stops the zoom's tweens and tweens it to one step.
  void UpdateLevelZoom();
  /// Shakes with ShakeData; a nonzero magnitude is stored in ShakeData first.
  void Shake(float i_Magnitude);
  void DoShakeRoutine(const CameraShakeData& i_Shake, float i_PositionMagnitude);
  /// IsShakeAllowed, unless motion is turned off for the whole game.
  bool ShakeAllowed() const;
  /// Whether a shake runs now. A shake cut off by deactivating the manager has ended, though
  /// its handle is still held.
  bool IsShaking() const;

  Transform* Holder() const { return m_Holder.Get(); }
  Transform* Rotator() const { return m_Rotator.Get(); }
  Transform* Hand() const { return m_Hand.Get(); }
  Transform* Zoom() const { return m_Zoom.Get(); }
  /// Wires the rig (scenes author it; code-built scenes call this).
  void SetRig(Transform* holder, Transform* rotator, Transform* hand, Transform* zoom, Camera* camera);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPhysicsStep() override;

 private:
  void ApplyPosition();
  void setTarget();
  /// The player's mistake: the configured shake.
  void ShakeOnMistake();
  /// With `i_UseOwn` every pass reads ShakeData itself, so a magnitude stored mid-shake takes
  /// effect at once; otherwise it reads its own copy `i_Shake`.
  Routine ShakeRoutine(CameraShakeData i_Shake, bool i_UseOwn);
  void ResetCamera();

  CameraStates m_CameraState = CameraStates::Idle;
  Handle<Transform> m_Holder;
  Handle<Transform> m_Rotator;
  Handle<Transform> m_Hand;
  Handle<Transform> m_Zoom;
  RoutineHandle m_ShakeRoutine;
  float m_TimeLeft = 0.0f;
  float m_PositionShakeMagnitude = 0.0f;
  float m_RotationShakeMagnitude = 0.0f;
  float m_ShakeX = 0.0f, m_ShakeY = 0.0f, m_ShakeZ = 0.0f;
  bool m_Subscribed = false;
};
