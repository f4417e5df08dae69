/*
 * Registers this folder's three behaviours with the reflection registry, after the foundation and
 * platform core types; the static flag limits the work to the first call.
 */
#include "game/effects/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/effects/BWEffect.h"
#include "game/effects/HapticManager.h"
#include "game/effects/LightManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"

void RegisterGameEffectsTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    TypeInfo::Register(TypeOf<BWEffect>());
    TypeInfo::Register(TypeOf<HapticManager>());
    TypeInfo::Register(TypeOf<LightManager>());
    return true;
  }();
  (void)done;
}
