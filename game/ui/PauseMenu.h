#pragma once
// The pause panel of a race: opened by the pause button, by Escape and when the window loses
// focus (or the page is hidden), only while a level is played. Open, the game's time and its
// sound stand still; Resume (or Escape again) lets them go on exactly where they were. The
// panel's other buttons (restart, sound, vibration, gallery, home) are authored actions of
// their own; none of it touches the stored progress.
#include "game/ui/ButtonActions.h"
#include "platform/core/Component.h"

class PauseMenu : public Behaviour {
  MR_OBJECT(PauseMenu, Behaviour)
 public:
  /// The panel shown while paused.
  Handle<SceneObject> m_Panel;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnApplicationPause(bool i_Paused) override;

  /// Pauses the race and shows the panel; does nothing outside a race or when already open.
  void Open();
  /// Hides the panel and lets the race go on.
  void Close();
  bool IsOpen() const { return m_Open; }
  /// The pause menu of the game scene, if any.
  static PauseMenu* Active();

 private:
  bool m_Open = false;
};

/// Opens the pause panel.
class PauseButton : public ButtonAction {
  MR_OBJECT(PauseButton, ButtonAction)
 public:
  void Run() override;
};

/// Closes the pause panel and lets the race go on.
class ResumeButton : public ButtonAction {
  MR_OBJECT(ResumeButton, ButtonAction)
 public:
  void Run() override;
};
