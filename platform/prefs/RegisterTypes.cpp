/*
 * Runs the core and data registrations, then adds PreferencesStore as an engine part, all inside a
 * once-initialised local static.
 */
#include "platform/prefs/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"
#include "platform/prefs/StoredPreferences.h"

void RegisterPlatformPrefsTypes() {
  static const bool done = [] {
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    RegisterEnginePart<PreferencesStore>("RegisterPlatformPrefsTypes()");
    return true;
  }();
  (void)done;
}
