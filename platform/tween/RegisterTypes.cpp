/*
 * Registers the core types once, however many times it is called.
 */
#include "platform/tween/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"

void RegisterPlatformTweenTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    return true;
  }();
  (void)done;
}
