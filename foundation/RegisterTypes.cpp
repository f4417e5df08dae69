#include "foundation/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"

void RegisterFoundationTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    return true;
  }();
  (void)done;
}
