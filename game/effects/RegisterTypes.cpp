/*
 * Registers the effect components for reflection, after the registrations of the modules listed
 * first. The static initialiser runs the lambda on the first call only, so other modules can call
 * this freely without registering a type twice from here.
 */
#include "game/effects/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/effects/BWEffect.h"
#include "game/effects/Celebration.h"
#include "game/effects/HapticManager.h"
#include "game/effects/LightManager.h"
#include "game/effects/RunMotion.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"

void RegisterGameEffectsTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    RegisterGameCoreTypes();
    RegisterPlatformUiTypes();
    TypeInfo::Register(TypeOf<BWEffect>());
    TypeInfo::Register(TypeOf<Celebration>());
    TypeInfo::Register(TypeOf<HapticManager>());
    TypeInfo::Register(TypeOf<LightManager>());
    TypeInfo::Register(TypeOf<RunMotion>());
    return true;
  }();
  (void)done;
}
