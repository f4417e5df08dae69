#pragma once
// The pause panel's setting buttons, made like the sound toggle: a click flips a stored setting
// and the button's label says the state it is in now. Each label is one authored field, a key of
// the interface's texts (or a plain text), shown again when the language changes.
#include <string>

#include "game/core/Texts.h"
#include "game/ui/ButtonActions.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

/// A button over one stored flag, read and written through the two functions it is made with.
class SettingToggle : public ButtonAction {
  MR_OBJECT(SettingToggle, ButtonAction)
 public:
  std::string OnText;
  std::string OffText;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void Run() override;
  /// The label's text now.
  std::string Label() const;

 protected:
  struct Flag {
    bool (*get)();
    void (*set)(bool);  // stores the setting and applies it
  };
  SettingToggle(Flag i_Flag, std::string i_OnText, std::string i_OffText);

 private:
  void ShowLabel() const;
  Flag m_Flag;
  TextsListener m_Texts;
};

/// Shows or hides the ghost of the player's best run.
class TogGhost : public SettingToggle {
  MR_OBJECT(TogGhost, SettingToggle)
 public:
  TogGhost();
};

/// Turns the looks' motion (camera shake, run bobbing, the start's camera swoop, the full grey
/// of a mistake) on or off; gameplay is the same either way.
class TogMotion : public SettingToggle {
  MR_OBJECT(TogMotion, SettingToggle)
 public:
  TogMotion();
};

/// The word of a picture toggle (the sound and vibration toggles, whose pictures show their state
/// as a loudspeaker or a phone): "ON" while the toggle's image shows its on picture, else "OFF",
/// in the player's language. It follows the picture, so it says what the toggle shows whoever
/// flips it. On the Text's object.
class ToggleWord : public Behaviour {
  MR_OBJECT(ToggleWord, Behaviour)
 public:
  Handle<Image> Picture;
  Handle<Sprite> OnSprite;
  std::string OnText = "ToggleOn";
  std::string OffText = "ToggleOff";

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  /// The word for the picture shown now.
  std::string Word() const;

 private:
  void Show();
  bool m_ShownOn = false;
  TextsListener m_Texts;
};
