/*
 * Gathers the type registrations of the game's areas behind one call, which runs them in a fixed
 * order from core to ui.
 */
#include "game/RegisterTypes.h"

#include "game/analytics/RegisterTypes.h"
#include "game/camera/RegisterTypes.h"
#include "game/core/RegisterTypes.h"
#include "game/effects/RegisterTypes.h"
#include "game/flow/RegisterTypes.h"
#include "game/input/RegisterTypes.h"
#include "game/level/RegisterTypes.h"
#include "game/persistence/RegisterTypes.h"
#include "game/pooling/RegisterTypes.h"
#include "game/progression/RegisterTypes.h"
#include "game/race/RegisterTypes.h"
#include "game/ui/RegisterTypes.h"

// Holds no run-once guard of its own, so a second call makes the twelve registration calls again.
void RegisterGameTypes() {
  RegisterGameCoreTypes();
  RegisterGameEffectsTypes();
  RegisterGameInputTypes();
  RegisterGamePersistenceTypes();
  RegisterGameAnalyticsTypes();
  RegisterGamePoolingTypes();
  RegisterGameProgressionTypes();
  RegisterGameLevelTypes();
  RegisterGameRaceTypes();
  RegisterGameCameraTypes();
  RegisterGameFlowTypes();
  RegisterGameUiTypes();
}
