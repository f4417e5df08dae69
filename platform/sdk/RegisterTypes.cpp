#include "platform/sdk/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"

void RegisterPlatformSdkTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    return true;
  }();
  (void)done;
}
