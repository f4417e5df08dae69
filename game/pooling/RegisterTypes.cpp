/*
 * Registers the two pool components in the type registry, once per process through a static
 * initialiser, after the foundation, core and platform types; a later call does nothing.
 */
#include "game/pooling/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/pooling/PoolManager.h"
#include "game/pooling/SimplePooling.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"

void RegisterGamePoolingTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterGameCoreTypes();
    RegisterPlatformCoreTypes();
    TypeInfo::Register(TypeOf<PoolManager>());
    TypeInfo::Register(TypeOf<ManagerPooling::SimplePooling>());
    return true;
  }();
  (void)done;
}
