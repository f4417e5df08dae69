#pragma once
// The screen of a level being played: the level caption, the extra objects shown only with it,
// and one position slider per racer under the slider holder, enemies first in their order and
// the player's last, so the player's is drawn on top. Every activation replaces the sliders of
// the previous one; the old ones go at the end of the frame.
#include <string>
#include <vector>

#include "game/core/Texts.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class Slider;

class InGameScreen : public Behaviour {
  MR_OBJECT(InGameScreen, Behaviour)
 public:
  /// The caption's word in a daily race, before its date.
  std::string DailyWord = "Daily";

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDisable() override;

  /// Writes the level caption into the level text.
  void SetLevelText();
  /// Requests the destruction of every slider under the holder.
  void RemoveAllSliders();

 private:
  /// A copy of the template under the holder and its slider, or null with an error line.
  Slider* MakeSlider(const Handle<SceneObject>& i_Template, const char* i_Whose);
  void ShowInGame(bool i_Show);

  Handle<SceneObject> m_SliderTemplate;
  Handle<SceneObject> m_EnemySliderTemplate;
  Handle<Transform> m_SliderHolder;
  std::vector<Handle<SceneObject>> m_ShowInGame;
  // The pause panel's language button relabels the caption behind it.
  TextsListener m_Texts;
  Handle<Text> m_LevelText;
};
