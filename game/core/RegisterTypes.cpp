/*
 * Runs the foundation, platform core and platform data registrations on the first call; later
 * calls do nothing.
 */
#include "game/core/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"

void RegisterGameCoreTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    return true;
  }();
  (void)done;
}
