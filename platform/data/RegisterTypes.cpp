/*
 * Registers the core and physics types, then a factory that makes an EngineScenes for each
 * engine's Scenes slot; a static local makes the work run once.
 */
#include "platform/data/RegisterTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/EngineScenes.h"
#include "platform/physics/RegisterTypes.h"

void RegisterPlatformDataTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformPhysicsTypes();
    RegisterEnginePart(EnginePartSlot::Scenes,
                       [](Engine& engine) -> std::unique_ptr<EnginePart> { return std::make_unique<EngineScenes>(engine); });
    return true;
  }();
  (void)done;
}
