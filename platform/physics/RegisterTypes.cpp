/*
 * Registers the core and graphics types first, then the physics world as an engine part and the
 * component types with TypeInfo.
 */
#include "platform/physics/RegisterTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/RegisterTypes.h"
#include "platform/graphics/RegisterTypes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/Physics.h"

void RegisterPlatformPhysicsTypes() {
  // The initialiser of this local static runs the lambda on the first call; concurrent callers
  // wait for it to finish.
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformGraphicsTypes();
    RegisterEnginePart<PhysicsWorld>("RegisterPlatformPhysicsTypes()");
    TypeInfo::Register(TypeOf<CharacterController>());
    TypeInfo::Register(TypeOf<ConstantForce>());
    TypeInfo::Register(TypeOf<BoxCollider>());
    TypeInfo::Register(TypeOf<SphereCollider>());
    TypeInfo::Register(TypeOf<Body>());
    return true;
  }();
  (void)done;
}
