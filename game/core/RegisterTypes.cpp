#include "game/core/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "platform/core/RegisterTypes.h"

void RegisterGameCoreTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    return true;
  }();
  (void)done;
}
