/*
 * Registers the platform's core and data types once; a static initialiser makes later calls do
 * nothing.
 */
#include "foundation/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"

void RegisterFoundationTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    return true;
  }();
  (void)done;
}
