/*
 * Sets a constant force along the object's own y axis once, at start, so later changes to the
 * fields or to gravity have no effect here.
 */
#include "library/utilities/GravityModifier.h"

#include "platform/physics/ConstantForce.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Tools::Physics {

void GravityModifier::OnStart() {
  auto* constantForce = GetComponent<ConstantForce>();
  if (!constantForce) {
    Log::Error("Aucun ConstantForce sur l'objet " + sceneObject().Name());
    return;
  }
  // Gravity of -9.81 gives 9.81, replacing any configured factor.
  if (isFloating) gravityFactor = -::Physics::gravity().y;
  constantForce->relativeForce = Vector3{0, gravityFactor, 0};
}

}  // namespace OrvaneLibrary::Tools::Physics
