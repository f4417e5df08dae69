/*
 * Registers core and physics types, then the asset registry and scene loader as engine parts; the
 * static's initialiser runs once, however often the function is called.
 */
#include "platform/data/RegisterTypes.h"

#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/EngineScenes.h"
#include "platform/physics/RegisterTypes.h"

void RegisterPlatformDataTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformPhysicsTypes();
    RegisterEnginePart<AssetRegistry>("RegisterPlatformDataTypes()");
    RegisterEnginePart<EngineScenes>("RegisterPlatformDataTypes()");
    return true;
  }();
  (void)done;
}
