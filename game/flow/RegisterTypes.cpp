/*
 * Registers the flow types once, after running the registrations of the platform, foundation and
 * game folders listed in the body. The static's initialiser holds the work, so a repeated call
 * passes straight through.
 */
#include "game/flow/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/analytics/RegisterTypes.h"
#include "game/camera/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "platform/audio/RegisterTypes.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/sdk/RegisterTypes.h"

void RegisterGameFlowTypes() {
  static const bool done = [] {
    RegisterPlatformAudioTypes();
    RegisterFoundationTypes();
    RegisterGameAnalyticsTypes();
    RegisterGameCameraTypes();
    RegisterGameCoreTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformSdkTypes();
    TypeInfo::Register(TypeOf<GameManager>());
    TypeInfo::Register(TypeOf<SceneLoader>());
    // This type and the two below it are declared in SceneLoader.h, so they need no include of
    // their own.
    TypeInfo::Register(TypeOf<UIManager>());
    TypeInfo::Register(TypeOf<DebugManager>());
    TypeInfo::Register(TypeOf<StorageManager>());
    return true;
  }();
  (void)done;
}
