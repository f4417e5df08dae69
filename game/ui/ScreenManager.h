#pragma once
// Keeps exactly the screen of the present game state active. Every switch first deactivates
// every listed screen, the one about to be shown included, so the shown screen's content is
// rebuilt on every state change. A state without a screen leaves every screen as it is.
#include "foundation/SerializedDictionary.h"
#include "foundation/Singleton.h"
#include "game/flow/GameManager.h"

/// The screen object of each game state.
struct ScreenList : SerializedDictionary<GameStates, Handle<SceneObject>> {
  static constexpr const char* kStructName = "ScreenList";
};

class ScreenManager : public OrvaneLibrary::Core::MonoSingleton<ScreenManager> {
  MR_OBJECT(ScreenManager, OrvaneLibrary::Core::MonoSingleton<ScreenManager>)
 public:
  static void Reflect(Reflector& r);
  /// Shows the screen of the state held now, then follows every state change.
  void OnStart() override;
  void OnDestroy() override;

  /// Shows the screen of the current state and hides all others.
  void SetScreen();

  ScreenList& Screens() { return m_Screens; }

 private:
  ScreenList m_Screens;
};
