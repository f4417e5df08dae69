/*
 * Turns a travelled distance into a position on the path. During play the distance leads and the
 * position follows; after a path change the distance is found again from the position, and a level
 * load resets both.
 */
#include "game/race/PathFollower.h"

#include "game/core/GameFlow.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void PathFollower::Reflect(Reflector& r) {
  r.Field("pathCreator", &PathFollower::pathCreator)
      .Field("endOfPathInstruction", &PathFollower::endOfPathInstruction)
      .Field("speed", &PathFollower::speed)
      .Field("distanceTravelled", &PathFollower::distanceTravelled);
}

void PathFollower::OnStart() {
  GameFlow::OnLevelLoaded.Add(this, &PathFollower::ResetPosition);
  m_LevelSubscribed = true;
  if (PathCreator* path = pathCreator.Get()) {
    // Remembered apart from the public pathCreator, which may be reassigned, so that OnDestroy
    // removes the listener from the path that holds it.
    m_Subscribed = path;
    m_PathListener = path->AddPathChanged([this] { OnPathChanged(); });
  }
}

void PathFollower::OnDestroy() {
  if (m_LevelSubscribed) GameFlow::OnLevelLoaded.Remove(this, &PathFollower::ResetPosition);
  if (PathCreator* path = m_Subscribed.Get()) path->RemovePathChanged(m_PathListener);
  m_LevelSubscribed = false;
  m_PathListener = 0;
}

void PathFollower::OnPhysicsStep() {
  const PathCreator* path = pathCreator.Get();
  if (!path) return;
  const GameFlow* manager = GameFlow::Instance();
  if (!manager || manager->GameState() != GameStates::Playing) return;
  // At speed 5 and a step of 0.02 seconds this adds 0.1.
  distanceTravelled += speed * Time::fixedDeltaTime();
  transform().SetPosition(path->path().PointAtDistance(distanceTravelled, endOfPathInstruction));
}

void PathFollower::ResetPosition() {
  distanceTravelled = 0.0f;
  transform().SetPosition(Vector3::Zero());
}

void PathFollower::OnPathChanged() {
  if (const PathCreator* path = pathCreator.Get())
    distanceTravelled = path->path().ClosestDistance(transform().position());
}
