/*
 * Registers the platform libraries' types and then the prototype behaviours, so a program that
 * uses the prototypes needs just this one call.
 */
#include "prototypes/RegisterTypes.h"

#include "platform/audio/RegisterTypes.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/data/RegisterTypes.h"
#include "platform/path/RegisterTypes.h"
#include "platform/physics/RegisterTypes.h"
#include "platform/prefs/RegisterTypes.h"
#include "platform/sdk/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"
#include "prototypes/DemoBehaviours.h"
#include "prototypes/PathMovers.h"
#include "prototypes/SmallDemos.h"
#include "prototypes/WaypointMovers.h"

void RegisterPrototypesTypes() {
  // A function-local static is initialised on the first call only, and C++ makes concurrent first
  // calls wait for it, so repeated calls do not run the list again. The lambda is there to let
  // statements run inside the initialiser.
  static const bool done = [] {
    RegisterPlatformAudioTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformDataTypes();
    RegisterPlatformPathTypes();
    RegisterPlatformPhysicsTypes();
    RegisterPlatformPrefsTypes();
    RegisterPlatformSdkTypes();
    RegisterPlatformUiTypes();
    // This list is kept by hand: a behaviour added to the prototype headers is registered here
    // only once it has its own line.
    TypeInfo::Register(TypeOf<TogVib>());
    TypeInfo::Register(TypeOf<TogSound>());
    TypeInfo::Register(TypeOf<MoveWithMouse>());
    TypeInfo::Register(TypeOf<CursorMove>());
    TypeInfo::Register(TypeOf<CharacterMovement>());
    TypeInfo::Register(TypeOf<Minion>());
    TypeInfo::Register(TypeOf<TransformFollower>());
    TypeInfo::Register(TypeOf<RunnerMovement>());
    TypeInfo::Register(TypeOf<Rotator>());
    TypeInfo::Register(TypeOf<WheelController>());
    TypeInfo::Register(TypeOf<SimplyControls>());
    TypeInfo::Register(TypeOf<ControlsDemo>());
    TypeInfo::Register(TypeOf<EditorPathScript>());
    TypeInfo::Register(TypeOf<MoveOnPathScript>());
    TypeInfo::Register(TypeOf<RunnerPathLimiter>());
    return true;
  }();
  (void)done;
}
