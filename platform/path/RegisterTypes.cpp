/*
 * Registers the path component's type once per process, after the core types, however often it is
 * called.
 */
#include "platform/path/RegisterTypes.h"

#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/path/PathCreator.h"

void RegisterPlatformPathTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    TypeInfo::Register(TypeOf<PathCreator>());
    return true;
  }();
  (void)done;
}
