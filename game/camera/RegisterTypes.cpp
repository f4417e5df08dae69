/*
 * Registers the camera manager after the foundation, game and platform types it depends on.
 */
#include "game/camera/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/camera/CameraManager.h"
#include "game/core/RegisterTypes.h"
#include "game/race/RegisterTypes.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/tween/RegisterTypes.h"

void RegisterGameCameraTypes() {
  // None of the calls inside may lead back to this function, since re-entering a static's
  // initialiser is undefined behaviour.
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterGameCoreTypes();
    RegisterGameRaceTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformTweenTypes();
    TypeInfo::Register(TypeOf<CameraManager>());
    return true;
  }();
  (void)done;
}
