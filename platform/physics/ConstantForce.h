#pragma once
// A force pushed on the body of the same object in every physics step: `force` in world axes
// plus `relativeForce` in the object's own axes (turned with the object as it rotates).
// Needs a Body on the object; without one it does nothing.
#include "platform/core/Component.h"
#include "platform/base/Math.h"

class ConstantForce : public Behaviour {
  MR_OBJECT(ConstantForce, Behaviour)
 public:
  Vector3 force;
  Vector3 relativeForce;

  /// The world force applied in the next step.
  Vector3 WorldForce() const;
  void OnPhysicsStep() override;

  static void Reflect(Reflector& r) {
    r.Field("force", &ConstantForce::force).Field("relativeForce", &ConstantForce::relativeForce);
  }
};
