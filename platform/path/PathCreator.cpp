/*
 * Turns the stored local points into a sampled world-space path and tells listeners about it.
 * Creation and SetPoints both go through Rebuild, which builds the path, applies the angle and
 * only then runs the callbacks, so a listener reads the finished path.
 */
#include "platform/path/PathCreator.h"

#include <algorithm>

#include "platform/core/Transform.h"

void PathCreator::Reflect(Reflector& r) {
  r.Field("Points", &PathCreator::Points)
      .Field("Spacing", &PathCreator::Spacing)
      .Field("NormalAngle", &PathCreator::NormalAngle);
}

void PathCreator::OnCreate() {
  if (Points.size() >= 2) Rebuild();
}

bool PathCreator::SetPoints(std::span<const Vector3> localPoints) {
  // Points takes the new values even when the build fails, so it can then differ from the path
  // still held.
  Points.assign(localPoints.begin(), localPoints.end());
  return Rebuild();
}

bool PathCreator::Rebuild() {
  const Transform& t = transform();
  const PathTransform placement{t.position(), t.rotation(), t.lossyScale()};
  if (!m_Path.Build(Points, Spacing, placement)) return false;
  m_Path.SetNormalAngle(NormalAngle);
  // A listener may remove itself (or others) while being told; walk a copy.
  const std::vector<Listener> listeners = m_Listeners;
  for (const Listener& l : listeners)
    if (l.callback) l.callback();
  return true;
}

int PathCreator::AddPathChanged(std::function<void()> callback) {
  const int id = m_NextListener++;
  m_Listeners.push_back({id, std::move(callback)});
  return id;
}

void PathCreator::RemovePathChanged(int id) {
  std::erase_if(m_Listeners, [id](const Listener& l) { return l.id == id; });
}
