#pragma once
// Moves its scene object along the level's path: in every physics step while the game is being
// played it advances speed x step length and places the object at the path point for the
// distance travelled. The racers drive it from outside (enabled flag, speed).
#include "platform/core/Component.h"
#include "platform/path/PathCreator.h"

class PathFollower : public Behaviour {
  MR_OBJECT(PathFollower, Behaviour)
 public:
  /// The path to follow; without one (at the first frame) the follower stays inert.
  Handle<PathCreator> pathCreator;
  /// What a distance beyond the path's end means; the distance itself is never clamped.
  EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
  /// Distance units per second of game time.
  float speed = 5.0f;
  float distanceTravelled = 0.0f;

  static void Reflect(Reflector& r);
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  /// Back to distance 0 at the world origin (every level load).
  void ResetPosition();
  /// Re-anchors the distance to the path point nearest the object's present position.
  void OnPathChanged();

  Handle<PathCreator> m_Subscribed;
  int m_PathListener = 0;
  bool m_LevelSubscribed = false;
};
