/*
 * Registers the platform types, then RoutineHost; the local static runs its lambda on the first
 * call only, so repeats do nothing.
 */
#include "library/core/RegisterTypes.h"

#include "library/core/RoutineHost.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"

void RegisterLibraryCoreTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformUiTypes();
    TypeInfo::Register(TypeOf<OrvaneLibrary::Core::RoutineHost>());
    return true;
  }();
  (void)done;
}
