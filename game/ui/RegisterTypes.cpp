/*
 * Gives the program one call that registers the interface's component types together with those of
 * the modules they build on. The modules' own register functions run first, then each interface
 * type is handed to TypeInfo::Register. The whole list runs once, however often the function is
 * called.
 */
#include "game/ui/RegisterTypes.h"

#include "foundation/RegisterTypes.h"
#include "game/flow/RegisterTypes.h"
#include "game/progression/RegisterTypes.h"
#include "game/race/RegisterTypes.h"
#include "game/ui/BestRunText.h"
#include "game/ui/ButtonActions.h"
#include "game/ui/DailyCard.h"
#include "game/ui/FeedbackPopup.h"
#include "game/ui/FirstRaceGuide.h"
#include "game/ui/InGameScreen.h"
#include "game/ui/Localized.h"
#include "game/ui/LooseScreen.h"
#include "game/ui/MonsterGallery.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/ProgressCircle.h"
#include "game/ui/ProgressDots.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/SettingToggles.h"
#include "game/ui/UIButton.h"
#include "game/ui/UITween.h"
#include "game/ui/UnlockCaption.h"
#include "game/ui/WidgetsDemo.h"
#include "game/ui/WinningScreen.h"
#include "library/utilities/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"
#include "platform/core/Reflect.h"
#include "platform/core/RegisterTypes.h"
#include "platform/tween/RegisterTypes.h"
#include "platform/ui/RegisterTypes.h"

void RegisterGameUiTypes() {
  // The lambda runs as the initialiser of a function-local static, so the first call does the work
  // and later calls return at once; a call from another thread meanwhile waits for it to finish.
  // None of the functions called inside may call RegisterGameUiTypes again, as re-entering a
  // static's initialisation is undefined behaviour.
  static const bool done = [] {
    RegisterPlatformAudioTypes();
    RegisterFoundationTypes();
    RegisterGameFlowTypes();
    RegisterGameProgressionTypes();
    RegisterGameRaceTypes();
    RegisterLibraryUtilitiesTypes();
    RegisterPlatformCoreTypes();
    RegisterPlatformTweenTypes();
    RegisterPlatformUiTypes();
    // A new component type of this folder needs its own line in this list; registering a class
    // does not cover its subclasses or nested classes, which is why ButtonAction and the buttons
    // derived from it each appear.
    TypeInfo::Register(TypeOf<BestRunText>());
    TypeInfo::Register(TypeOf<DailyCard>());
    TypeInfo::Register(TypeOf<DailyButton>());
    TypeInfo::Register(TypeOf<DailyShareButton>());
    TypeInfo::Register(TypeOf<FeedbackPopup>());
    TypeInfo::Register(TypeOf<FirstRaceGuide>());
    TypeInfo::Register(TypeOf<Localized>());
    TypeInfo::Register(TypeOf<LanguageButton>());
    TypeInfo::Register(TypeOf<StartRaceOnLoad>());
    TypeInfo::Register(TypeOf<ButtonAction>());
    TypeInfo::Register(TypeOf<StartLevelButton>());
    TypeInfo::Register(TypeOf<LoadSceneButton>());
    TypeInfo::Register(TypeOf<SetActiveButton>());
    TypeInfo::Register(TypeOf<LevelCaptionText>());
    TypeInfo::Register(TypeOf<InGameScreen>());
    TypeInfo::Register(TypeOf<LooseScreen>());
    TypeInfo::Register(TypeOf<MonsterGalleryItem>());
    TypeInfo::Register(TypeOf<MonsterGallery>());
    TypeInfo::Register(TypeOf<PauseMenu>());
    TypeInfo::Register(TypeOf<PauseButton>());
    TypeInfo::Register(TypeOf<ResumeButton>());
    TypeInfo::Register(TypeOf<ProgressBar>());
    TypeInfo::Register(TypeOf<ProgressCircle>());
    TypeInfo::Register(TypeOf<ProgressDots>());
    // The nested class has its own entry, under the name "ProgressDots.Dot" given in its
    // declaration.
    TypeInfo::Register(TypeOf<ProgressDots::Dot>());
    TypeInfo::Register(TypeOf<ScreenManager>());
    // Only the two concrete toggles are listed; their base SettingToggle has just a protected
    // constructor that needs a flag and two texts.
    TypeInfo::Register(TypeOf<TogGhost>());
    TypeInfo::Register(TypeOf<TogMotion>());
    TypeInfo::Register(TypeOf<ToggleWord>());
    TypeInfo::Register(TypeOf<UIButton>());
    TypeInfo::Register(TypeOf<UITween>());
    TypeInfo::Register(TypeOf<UnlockCaption>());
    TypeInfo::Register(TypeOf<WidgetsDemo>());
    TypeInfo::Register(TypeOf<WinningScreen>());
    // The value itself carries no meaning; it gives the static something to be initialised with.
    return true;
  }();
  (void)done;
}
