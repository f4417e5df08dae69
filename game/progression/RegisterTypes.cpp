#include "game/progression/RegisterTypes.h"

#include "game/core/RegisterTypes.h"
#include "game/progression/ProgressManager.h"
#include "platform/core/Reflect.h"

void RegisterGameProgressionTypes() {
  static const bool done = [] {
    RegisterGameCoreTypes();
    TypeInfo::Register(TypeOf<ProgressManager>());
    return true;
  }();
  (void)done;
}
