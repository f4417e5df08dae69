/*
 * Fills the reflection registry with the component types of the race code. One function does it:
 * it first runs the registration functions of the other modules, then registers the types of this
 * directory one by one, with Level from game/core among them.
 */
#include "game/race/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/core/Level.h"
#include "game/core/RegisterTypes.h"
#include "game/effects/RegisterTypes.h"
#include "game/level/RegisterTypes.h"
#include "game/persistence/RegisterTypes.h"
#include "game/progression/RegisterTypes.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/GhostRacer.h"
#include "game/race/MonsterButton.h"
#include "game/race/MonsterModelObject.h"
#include "game/race/MonsterSlower.h"
#include "game/race/MonsterSpecificTerrainVFX.h"
#include "game/race/MonsterSwitch.h"
#include "game/race/PathFollower.h"
#include "game/race/PlayerBehavior.h"
#include "game/race/RacerJuice.h"
#include "game/race/RemoveAllColliders.h"
#include "game/race/ScaleOnEnable.h"
#include "platform/audio/RegisterTypes.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/path/RegisterTypes.h"
#include "platform/physics/RegisterTypes.h"
#include "platform/tween/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"

void RegisterGameRaceTypes() {
  // The initializer of a function-local static runs once, and concurrent first callers wait for
  // it, so a later call registers nothing again. None of the functions called below may lead back
  // here: re-entering the initializer is undefined behaviour.
  static const bool done = [] {
    RegisterPlatformAudioTypes();
    RegisterFoundationTypes();
    RegisterGameCoreTypes();
    RegisterGameEffectsTypes();
    RegisterGameLevelTypes();
    RegisterGamePersistenceTypes();
    RegisterGameProgressionTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformPathTypes();
    RegisterPlatformPhysicsTypes();
    RegisterPlatformTweenTypes();
    RegisterPlatformUiTypes();
    TypeInfo::Register(TypeOf<EnemyBehavior>());
    TypeInfo::Register(TypeOf<GhostRacer>());
    TypeInfo::Register(TypeOf<Level>());
    TypeInfo::Register(TypeOf<MonsterButton>());
    TypeInfo::Register(TypeOf<MonsterModelObject>());
    TypeInfo::Register(TypeOf<MonsterSlower>());
    TypeInfo::Register(TypeOf<MonsterSpecificTerrainVFX>());
    TypeInfo::Register(TypeOf<MonsterSwitch>());
    TypeInfo::Register(TypeOf<PathFollower>());
    TypeInfo::Register(TypeOf<PlayerBehavior>());
    TypeInfo::Register(TypeOf<RacerJuice>());
    TypeInfo::Register(TypeOf<RemoveAllColliders>());
    TypeInfo::Register(TypeOf<ScaleOnEnable>());
    // The value says nothing; it only gives the static something to be initialized with.
    return true;
  }();
  (void)done;
}
