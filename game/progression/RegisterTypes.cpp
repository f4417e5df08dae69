/*
 * Registers the progress manager in the type registry once, after the foundation, core and
 * platform types; repeated calls find the static already set.
 */
#include "game/progression/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/progression/ProgressManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"

void RegisterGameProgressionTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterGameCoreTypes();
    RegisterPlatformCoreTypes();
    TypeInfo::Register(TypeOf<ProgressManager>());
    return true;
  }();
  (void)done;
}
