#include "platform/physics/ConstantForce.h"

#include "platform/physics/Physics.h"
#include "platform/core/SceneObject.h"

Vector3 ConstantForce::WorldForce() const { return force + transform().TransformDirection(relativeForce); }

void ConstantForce::OnPhysicsStep() {
  // Behaviours step before bodies, so the pushed force counts in this very step.
  if (Body* body = GetComponent<Body>()) body->AddForce(WorldForce());
}
