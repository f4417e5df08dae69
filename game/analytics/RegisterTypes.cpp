/*
 * Registers the analytics classes with the type registry after the foundation and platform
 * libraries have registered theirs, so one call covers the whole set.
 */
#include "game/analytics/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/analytics/OrvaneAnalytics.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"
#include "platform/prefs/RegisterTypes.h"
#include "platform/sdk/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"

void RegisterGameAnalyticsTypes() {
  // The initialiser of a function-local static runs once, so later calls pass straight through.
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    RegisterPlatformPrefsTypes();
    RegisterPlatformSdkTypes();
    RegisterPlatformUiTypes();
    TypeInfo::Register(TypeOf<OrvaneAnalytics>());
    TypeInfo::Register(TypeOf<AnalyticsDemo>());
    return true;
  }();
  (void)done;
}
