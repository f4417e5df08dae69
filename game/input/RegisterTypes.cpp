/*
 * Registers InputManager after the foundation and platform core types, on the first call only.
 */
#include "game/input/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/input/InputManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"

void RegisterGameInputTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    TypeInfo::Register(TypeOf<InputManager>());
    return true;
  }();
  (void)done;
}
