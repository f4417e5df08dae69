#pragma once
// Trigger colliders, bodies and the engine's physics world. Colliders report world-space
// bounds; every physics step the world finds overlapping pairs in which one collider is a
// trigger and one object (or an ancestor) carries a Body, and sends enter / stay / exit to
// both sides.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/EnginePart.h"
#include "platform/base/Math.h"

class Body;
struct Ray;
struct RaycastHit;

class Collider : public Component {
  MR_OBJECT(Collider, Component)
 public:
  bool isTrigger = false;
  bool enabled = true;
  Vector3 center;
  /// World-space axis-aligned bounds; cached until the transform chain, center or shape change.
  inline Bounds bounds() const;
  /// The Body on this object or the nearest ancestor, if any; cached until the chain above
  /// or its components change.
  Body* attachedBody() const;
  static void Reflect(Reflector& r);
  /// The shape's own fields (size, radius): a change of them changes the bounds.
  virtual Vector3 ShapeKey() const = 0;

 protected:
  virtual Bounds ComputeBounds() const = 0;

 private:
  friend class PhysicsWorld;
  mutable Bounds cachedBounds_;
  mutable Vector3 cachedCenter_, cachedShape_;
  mutable uint64_t boundsStamp_ = 0, bodyStamp_ = 0;
  mutable Body* cachedBody_ = nullptr;
  mutable bool boundsValid_ = false, bodyValid_ = false;
  size_t broadIndex_ = 0;  // place in the world's sorted broad-phase list
  size_t watchIndex_ = 0;  // place in the world's list of placed field values
  Bounds RecomputeBounds() const;
  Vector3 ShapeNow() const;

 protected:
  uint8_t shapeKind_ = 2;  // 0 box, 1 sphere, 2 another shape (asked through ShapeKey)
};

class BoxCollider : public Collider {
  MR_OBJECT(BoxCollider, Collider)
 public:
  BoxCollider() { shapeKind_ = 0; }
  Vector3 size = Vector3::One();
  static void Reflect(Reflector& r);

 protected:
  Bounds ComputeBounds() const override;

 private:
  // The world extents depend on the rotations and scales up the chain and on the size alone,
  // not on where the chain stands: a racer running straight keeps them from step to step. Kept
  // with the exact bits they were worked out from (for chains of up to kChain transforms).
  static constexpr int kChain = 4;
  struct Extents {
    int depth = -1;  // -1: none kept
    const Transform* chain[kChain];
    Quaternion rotation[kChain];
    Vector3 scale[kChain];
    Vector3 size, extents;
  };
  mutable Extents extents_;

 public:
  Vector3 ShapeKey() const override { return size; }
};

class SphereCollider : public Collider {
  MR_OBJECT(SphereCollider, Collider)
 public:
  SphereCollider() { shapeKind_ = 1; }
  float radius = 0.5f;
  static void Reflect(Reflector& r);

 protected:
  Bounds ComputeBounds() const override;

 public:
  Vector3 ShapeKey() const override { return {radius, 0, 0}; }
};

// The shape's key without a virtual call for the two built-in shapes (the same value as ShapeKey).
inline Vector3 Collider::ShapeNow() const {
  if (shapeKind_ == 0) return static_cast<const BoxCollider*>(this)->size;
  if (shapeKind_ == 1) return {static_cast<const SphereCollider*>(this)->radius, 0, 0};
  return ShapeKey();
}

inline Bounds Collider::bounds() const {
  // Asked many times a step (the bots look at every block ahead): the kept bounds answer
  // inline while neither the placement nor a field changed.
  if (boundsValid_ && transform().UnchangedSince(boundsStamp_) && cachedCenter_ == center && cachedShape_ == ShapeNow())
    return cachedBounds_;
  return RecomputeBounds();
}

/// A moving body: kinematic bodies are moved by code; others integrate velocity, gravity and
/// constant forces in the physics step.
class Body : public Component {
  MR_OBJECT(Body, Component)
 public:
  bool isKinematic = true;
  bool useGravity = false;
  float mass = 1.0f;
  float drag = 0.0f;
  Vector3 velocity;
  /// Applied every physics step until cleared (a constant force), in newtons.
  Vector3 constantForce;
  void AddForce(Vector3 force) { pendingForce_ += force; }
  static void Reflect(Reflector& r);

 private:
  friend class PhysicsWorld;
  Vector3 pendingForce_;
};

/// The engine's physics part (`engine.Get<PhysicsWorld>()`): the bodies and colliders of its objects,
/// in the order they joined; steps bodies and runs the trigger pass in each physics step.
class PhysicsWorld : public EnginePart {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g) { gravity_ = g; }
  /// See Physics::Raycast (platform/physics/Raycast.h), against this world's objects.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask = -1,
               bool hitTriggers = true) const;

  unsigned hooks() const override { return Components | PhysicsStep | Compaction; }
  void OnComponentAdded(Component& c) override;
  void OnComponentRemoved(Component& c) override;
  void OnPhysicsStep() override;
  void OnCompact() override;

 private:
  struct Scratch;
  void StepBodies();
  void TriggerPass();
  /// Every collider placed again and every pair found again (after colliders came or went).
  void Rebuild();
  /// Only the colliders that changed since the last step are placed and queried again.
  void Update();

  Engine& engine_;
  std::vector<Collider*> colliders_;
  std::vector<Body*> bodies_;
  std::unique_ptr<Scratch> scratch_;
  bool rebuild_ = true;
  Vector3 gravity_{0, -9.81f, 0};
};

namespace Physics {
/// Gravity of the engine that is current.
Vector3 gravity();
void SetGravity(Vector3 g);
}  // namespace Physics
