/*
 * Enters the core object types in the registry, from which TypeInfo::Find serves lookups by name.
 * The static's initialiser does the work on the first call; later calls find it done, so calling
 * again changes nothing.
 */
#include "platform/core/RegisterTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Effects.h"
#include "platform/core/Material.h"
#include "platform/core/MeshAsset.h"
#include "platform/core/Reflect.h"
#include "platform/core/Rendering.h"
#include "platform/core/SceneObject.h"

void RegisterPlatformCoreTypes() {
  static const bool done = [] {
    TypeInfo::Register(TypeOf<Transform>());
    TypeInfo::Register(TypeOf<ParticleEffect>());
    TypeInfo::Register(TypeOf<AnimationController>());
    TypeInfo::Register(TypeOf<Shader>());
    TypeInfo::Register(TypeOf<Material>());
    TypeInfo::Register(TypeOf<Camera>());
    TypeInfo::Register(TypeOf<Light>());
    TypeInfo::Register(TypeOf<MeshAsset>());
    TypeInfo::Register(TypeOf<MeshRenderer>());
    TypeInfo::Register(TypeOf<SceneObject>());
    return true;
  }();
  (void)done;
}
