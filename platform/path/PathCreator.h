#pragma once
// The scene component of the path library: a smooth open path through points given relative to
// its own scene object, sampled in world space, with a notification after every rebuild.
//
// The world placement (position, rotation, scale of the object) is taken when the path is
// built; moving the object afterwards does not move a path built earlier.
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/path/VertexPath.h"

MR_ENUM_NAMES(EndOfPathInstruction, {"Loop", 0}, {"Reverse", 1}, {"Stop", 2})

class PathCreator : public Behaviour {
  MR_OBJECT(PathCreator, Behaviour)
 public:
  /// Points relative to this object, in travel order; built at creation when two or more.
  std::vector<Vector3> Points;
  /// Largest world distance between neighbouring sampled vertices.
  float Spacing = VertexPath::kDefaultSpacing;
  /// Turn of the path's rotations about the direction of travel, in degrees
  /// (VertexPath::SetNormalAngle); taken at each build like the points.
  float NormalAngle = 0.0f;

  static void Reflect(Reflector& r);
  void OnCreate() override;

  /// Replaces the points and rebuilds. On bad input (fewer than two usable points) logs an
  /// error, returns false, keeps the previous path and raises no notification.
  bool SetPoints(std::span<const Vector3> localPoints);
  /// Rebuilds from Points with the object's present placement.
  bool Rebuild();

  /// The sampled path in world space (empty until the first successful build).
  const VertexPath& path() const { return m_Path; }

  /// Called, in the order added, after every successful rebuild. The id removes it again.
  int AddPathChanged(std::function<void()> callback);
  void RemovePathChanged(int id);
  int PathChangedCount() const { return static_cast<int>(m_Listeners.size()); }

 private:
  struct Listener {
    int id;
    std::function<void()> callback;
  };
  VertexPath m_Path;
  std::vector<Listener> m_Listeners;
  int m_NextListener = 1;
};
