#pragma once
// Small authored actions for interface buttons: a scene file cannot hold click listeners, so
// each of these wires the Button on its own object, when created, to one game action. The
// listener is removed again when the component goes, so a copied or reloaded screen never
// runs an action twice per click.
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

/// Base of the actions: finds the Button on the object and adds Run() as its listener.
class ButtonAction : public Behaviour {
  MR_OBJECT(ButtonAction, Behaviour)
 public:
  void OnCreate() override;
  void OnDestroy() override;
  /// What a click does.
  virtual void Run() {}

 private:
  Handle<::Button> m_Button;
  int m_Listener = 0;
};

/// Starts the level; clicks outside the idle state are ignored, so a second tap on the way
/// out of the idle screen cannot restart a level being played.
class StartLevelButton : public ButtonAction {
  MR_OBJECT(StartLevelButton, ButtonAction)
 public:
  void Run() override;
};

/// Loads a scene by build index at the start of the next frame (Next and Retry reload the
/// game scene, which lays the track for the level counter as it stands then). With StartRace
/// the loaded scene's race starts at once (see StartRaceOnLoad) instead of at its title screen.
class LoadSceneButton : public ButtonAction {
  MR_OBJECT(LoadSceneButton, ButtonAction)
 public:
  int32_t SceneIndex = 1;
  bool StartRace = false;
  static void Reflect(Reflector& r) {
    r.Field("SceneIndex", &LoadSceneButton::SceneIndex).Field("StartRace", &LoadSceneButton::StartRace);
  }
  void Run() override;
};

/// Starts the race of a freshly loaded scene when the click that loaded it asked for that: it
/// waits for the scene's first level to be loaded (the game manager's first-frame step), then
/// starts it one frame later, once everything that follows the level-loaded event has run. A
/// fresh start asks for nothing and shows the title screen.
class StartRaceOnLoad : public Behaviour {
  MR_OBJECT(StartRaceOnLoad, Behaviour)
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  /// Asks the next scene to start its race (LoadSceneButton with StartRace).
  static void Request();
  static bool Requested();
  /// Forgets a request (a test or a load that did not happen).
  static void Cancel();

 private:
  void LevelLoaded();
  bool m_Start = false;
};

/// Shows or hides another object (opens and closes panels such as the gallery).
class SetActiveButton : public ButtonAction {
  MR_OBJECT(SetActiveButton, ButtonAction)
 public:
  Handle<SceneObject> Target;
  bool Active = true;
  static void Reflect(Reflector& r) {
    r.Field("Target", &SetActiveButton::Target).Field("Active", &SetActiveButton::Active);
  }
  void Run() override;
};

/// Writes the level caption of the present level counter into the Text on its object each
/// time it is shown.
class LevelCaptionText : public Behaviour {
  MR_OBJECT(LevelCaptionText, Behaviour)
 public:
  void OnEnable() override;
};
