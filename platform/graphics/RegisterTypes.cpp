/*
 * Adds the graphics types to the reflection registry, after the core types, from a static
 * initialiser whose body runs on the first call alone.
 */
#include "platform/graphics/RegisterTypes.h"

#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/graphics/Effects.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshAsset.h"
#include "platform/graphics/Rendering.h"

void RegisterPlatformGraphicsTypes() {
  // The language guarantees one run of this initialiser, even when threads race to call it.
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    TypeInfo::Register(TypeOf<ParticleEffect>());
    TypeInfo::Register(TypeOf<AnimationController>());
    TypeInfo::Register(TypeOf<Shader>());
    TypeInfo::Register(TypeOf<Material>());
    TypeInfo::Register(TypeOf<Camera>());
    TypeInfo::Register(TypeOf<Light>());
    TypeInfo::Register(TypeOf<MeshAsset>());
    TypeInfo::Register(TypeOf<MeshRenderer>());
    return true;
  }();
  (void)done;
}
