/*
 * Registers the core and data types through a function-local static, whose initializer runs on the
 * first call only.
 */
#include "platform/audio/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"

void RegisterPlatformAudioTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    return true;
  }();
  (void)done;
}
