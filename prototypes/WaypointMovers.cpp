/*
 * One component gathers its child transforms into a waypoint list, and another walks such a list
 * in a loop. On start the walker looks up the holder by object name and jumps to its current
 * waypoint; each frame it then steps, turns and finally decides whether to advance. It reads
 * path_objs, not the children, so that list must be filled before the walker starts. The third
 * component logs its start position in the frame of its path object.
 */
#include "prototypes/WaypointMovers.h"

#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "prototypes/PrototypeText.h"

void EditorPathScript::Reflect(Reflector& r) {
  r.Field("rayColor", &EditorPathScript::rayColor).Field("path_objs", &EditorPathScript::path_objs);
}

void EditorPathScript::CollectWaypoints() {
  // Cleared first so that collecting again adds no duplicates; path_objs is then replaced as a
  // whole.
  theArray.clear();
  for (Transform* child : transform().children()) theArray.emplace_back(child);
  path_objs = theArray;
}

void MoveOnPathScript::Reflect(Reflector& r) {
  r.Field("PathToFollow", &MoveOnPathScript::PathToFollow)
      .Field("CurrentWayPointID", &MoveOnPathScript::CurrentWayPointID)
      .Field("speed", &MoveOnPathScript::speed)
      .Field("reachDistance", &MoveOnPathScript::reachDistance)
      .Field("rotationSpeed", &MoveOnPathScript::rotationSpeed)
      .Field("isStart", &MoveOnPathScript::isStart);
}

Transform* MoveOnPathScript::Waypoint() {
  const EditorPathScript* holder = PathToFollow.Get();
  if (!holder || holder->path_objs.empty()) return nullptr;
  const int count = int(holder->path_objs.size());
  // The index is a reflected field and the list can change, so it is checked at each use: 7 in a
  // list of 4 restarts at 0.
  if (CurrentWayPointID < 0 || CurrentWayPointID >= count) {
    Log::Error("MoveOnPathScript: waypoint " + std::to_string(CurrentWayPointID) + " does not exist, starting at 0",
               this);
    CurrentWayPointID = 0;
  }
  Transform* w = holder->path_objs[size_t(CurrentWayPointID)].Get();
  if (!w) Log::Error("MoveOnPathScript: waypoint " + std::to_string(CurrentWayPointID) + " is missing", this);
  return w;
}

void MoveOnPathScript::OnStart() {
  Path = SceneLookup::FindObject(engine(), "Path");
  // The lookup replaces whatever PathToFollow held before.
  PathToFollow = Path ? Path->GetComponent<EditorPathScript>() : nullptr;
  if (!PathToFollow || PathToFollow->path_objs.empty()) {
    Log::Error("MoveOnPathScript: no \"Path\" object with waypoints", this);
    return;
  }
  if (Transform* w = Waypoint()) transform().SetPosition(w->position());
  last_position = transform().position();
}

void MoveOnPathScript::OnFrame() {
  if (!isStart) return;
  Transform* w = Waypoint();
  if (!w) return;
  Transform& t = transform();
  const Vector3 goal = w->position();
  const Vector3 before = t.position();
  t.SetPosition(Vector3::MoveTowards(before, goal, speed * Time::deltaTime()));
  // On arrival there is no direction left to face; keep the present heading.
  const Vector3 ahead = goal - t.position();
  if (ahead.SqrMagnitude() > 1e-10f)
    t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(ahead), Time::deltaTime() * rotationSpeed));
  // Measured from the position before this step: with reach 1, a step from 1.2 to 0.7 away
  // advances only on the next frame. After the last waypoint the index wraps to 0.
  if (Vector3::Distance(before, goal) <= reachDistance)
    CurrentWayPointID = CurrentWayPointID + 1 >= int(PathToFollow->path_objs.size()) ? 0 : CurrentWayPointID + 1;
}

void RunnerPathLimiter::OnStart() {
  const SceneObject* frame = path.Get();
  if (!frame) {
    Log::Error("RunnerPathLimiter: path is not set", this);
    return;
  }
  Log::Info(PrototypeText::Vector(frame->transform().InverseTransformPoint(transform().position())), this);
}
