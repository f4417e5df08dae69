#pragma once
// A waypoint walker with its waypoint holder, and a start-up position report.
#include <vector>

#include "platform/core/SceneObject.h"

/// Holds the ordered waypoints of a walk; the list is authored (CollectWaypoints fills it from
/// the holder's children, as the editor does).
class EditorPathScript : public Behaviour {
  MR_OBJECT(EditorPathScript, Behaviour)
 public:
  Color rayColor = Color::White();
  std::vector<Handle<Transform>> path_objs;
  std::vector<Handle<Transform>> theArray;

  static void Reflect(Reflector& r);
  /// Replaces path_objs with the holder's direct children, in sibling order.
  void CollectWaypoints();
};

/// Walks from waypoint to waypoint of the scene object named "Path" while isStart is set,
/// turning smoothly towards the next one and starting again at the first after the last.
class MoveOnPathScript : public Behaviour {
  MR_OBJECT(MoveOnPathScript, Behaviour)
 public:
  Handle<EditorPathScript> PathToFollow;
  int32_t CurrentWayPointID = 0;
  float speed = 0;
  float reachDistance = 1;
  float rotationSpeed = 5;
  Vector3 last_position;
  Vector3 current_position;
  bool isStart = false;
  Handle<SceneObject> Path;

  static void Reflect(Reflector& r);
  void OnStart() override;
  void OnFrame() override;
  /// Kept for the buttons that call it; setting isStart starts the walk.
  void StartGame() {}

 private:
  /// The waypoint of CurrentWayPointID, or null (with an error line) when there is none.
  Transform* Waypoint();
};

/// Writes its own position in the frame of `path` to the log at start.
class RunnerPathLimiter : public Behaviour {
  MR_OBJECT(RunnerPathLimiter, Behaviour)
 public:
  Handle<SceneObject> path;
  static void Reflect(Reflector& r) { r.Field("path", &RunnerPathLimiter::path); }
  void OnStart() override;
};
