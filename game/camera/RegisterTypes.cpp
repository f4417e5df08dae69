#include "game/camera/RegisterTypes.h"

#include "game/camera/CameraManager.h"
#include "game/core/RegisterTypes.h"
#include "game/race/RegisterTypes.h"
#include "platform/core/Reflect.h"
#include "platform/tween/RegisterTypes.h"

void RegisterGameCameraTypes() {
  static const bool done = [] {
    RegisterGameCoreTypes();
    RegisterGameRaceTypes();
    RegisterPlatformTweenTypes();
    TypeInfo::Register(TypeOf<CameraManager>());
    return true;
  }();
  (void)done;
}
