/*
 * Registers IOManager for reflection after the foundation, platform core and platform data types,
 * once per process however often it is called.
 */
#include "game/persistence/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/persistence/IOManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"

void RegisterGamePersistenceTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    TypeInfo::Register(TypeOf<IOManager>());
    return true;
  }();
  (void)done;
}
