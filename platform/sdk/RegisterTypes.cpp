/*
 * Registers the core types, then the data types, once however often it is called.
 */
#include "platform/sdk/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"

void RegisterPlatformSdkTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    return true;
  }();
  (void)done;
}
