#pragma once
// The pause panel's two setting buttons, made like the sound toggle: a click flips a stored
// setting and the button's label says the state it is in now. Each label is one authored field,
// a key of the interface's texts (or a plain text), shown again when the language changes.
#include <string>

#include "game/core/Texts.h"
#include "game/ui/ButtonActions.h"

/// Shows or hides the ghost of the player's best run.
class TogGhost : public ButtonAction {
  MR_OBJECT(TogGhost, ButtonAction)
 public:
  std::string OnText = "Ghost on";
  std::string OffText = "Ghost off";

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void Run() override;
  /// The label's text now.
  std::string Label() const;

 private:
  TextsListener m_Texts;
};

/// Turns the looks' motion (camera shake, run bobbing, the start's camera swoop, the full grey
/// of a mistake) on or off; gameplay is the same either way.
class TogMotion : public ButtonAction {
  MR_OBJECT(TogMotion, ButtonAction)
 public:
  std::string OnText = "Motion on";
  std::string OffText = "Motion off";

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void Run() override;
  std::string Label() const;

 private:
  TextsListener m_Texts;
};
