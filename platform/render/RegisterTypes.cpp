/*
 * Registers the core, data and UI types once; the local static makes later calls do nothing.
 */
#include "platform/render/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"

void RegisterPlatformRenderTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    RegisterPlatformUiTypes();
    return true;
  }();
  (void)done;
}
