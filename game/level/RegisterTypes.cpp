/*
 * Registers the level types for reflection after running the registration of the modules listed
 * before them. The work is done on the first call only; later calls find it finished.
 */
#include "game/level/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/level/Ground.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelSetter.h"
#include "game/progression/RegisterTypes.h"
#include "library/utilities/RegisterTypes.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/path/RegisterTypes.h"
#include "platform/physics/RegisterTypes.h"

void RegisterGameLevelTypes() {
  // The initialiser of a function-local static runs once even when several threads call in. It
  // must not lead back into this function, since re-entering it is undefined.
  static const bool done = [] {
    RegisterFoundationTypes();
    RegisterGameCoreTypes();
    RegisterGameProgressionTypes();
    RegisterLibraryUtilitiesTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformPathTypes();
    RegisterPlatformPhysicsTypes();
    TypeInfo::Register(TypeOf<Ground>());
    TypeInfo::Register(TypeOf<Block>());
    TypeInfo::Register(TypeOf<LevelGenerator>());
    TypeInfo::Register(TypeOf<LevelSetter>());
    return true;
  }();
  (void)done;
}
