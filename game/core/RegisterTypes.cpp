/*
 * Runs the registrations that the core types rest on; the static initialiser executes its lambda
 * on the first call only, so repeats do nothing.
 */
#include "game/core/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"
#include "platform/prefs/RegisterTypes.h"

void RegisterGameCoreTypes() {
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    RegisterPlatformPrefsTypes();
    return true;
  }();
  (void)done;
}
