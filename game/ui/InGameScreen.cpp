/*
 * Prepares the race screen each time it is activated: caption, extra objects, and a fresh position
 * slider for each racer of the current level. The sliders are copies of two templates, handed to
 * the racers through PositionSlider; nothing here moves them afterwards. OnDisable hides the extra
 * objects and stops listening for language changes but leaves the sliders, which the next OnEnable
 * clears.
 */
#include "game/ui/InGameScreen.h"

#include "game/core/Texts.h"

#include <string>

#include "game/flow/GameManager.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/PlayerBehavior.h"
#include "game/core/DailyChallenge.h"
#include "game/ui/LevelCaption.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/ui/Slider.h"

void InGameScreen::Reflect(Reflector& r) {
  constexpr uint32_t kAuthored = FieldFlags::Authored;
  r.Field("m_SliderTemplate", &InGameScreen::m_SliderTemplate, kAuthored)
      .Field("m_EnemySliderTemplate", &InGameScreen::m_EnemySliderTemplate, kAuthored)
      .Field("m_SliderHolder", &InGameScreen::m_SliderHolder, kAuthored)
      .Field("m_ShowInGame", &InGameScreen::m_ShowInGame, kAuthored)
      .Field("m_LevelText", &InGameScreen::m_LevelText, kAuthored)
      .Field("DailyWord", &InGameScreen::DailyWord);
}

void InGameScreen::OnEnable() {
  SetLevelText();
  m_Texts.Start([this] { SetLevelText(); });
  // Must come before the new sliders are made: it clears whatever is under the holder except the
  // templates, so it would take them too.
  RemoveAllSliders();
  ShowInGame(true);

  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurrentLevel.Get() : nullptr;
  // Without a manager or a level the caption and the extra objects are still shown, just no
  // sliders.
  if (!level) return;
  for (const Handle<EnemyBehavior>& enemy : level->Enemies)
    if (EnemyBehavior* racer = enemy.Get()) racer->PositionSlider = MakeSlider(m_EnemySliderTemplate, "an enemy's");
  if (PlayerBehavior* player = level->Player.Get())
    player->PositionSlider = MakeSlider(m_SliderTemplate, "the player's");
}

void InGameScreen::OnDisable() {
  ShowInGame(false);
  m_Texts.Stop();
}

// Runs at activation and again from the text listener, so DailyWord is localized anew on each
// call. A daily race shows its own active date instead of a level number.
void InGameScreen::SetLevelText() {
  if (Text* text = m_LevelText.Get())
    text->text = DailyChallenge::Active()
                     ? Texts::Localize(DailyWord) + " " + DailyChallenge::DateText(DailyChallenge::ActiveDate())
                     : LevelCaption(GameManager::LevelIndex());
}

void InGameScreen::RemoveAllSliders() {
  Transform* holder = m_SliderHolder.Get();
  if (!holder) return;
  // A copy of the list, so the loop does not depend on the holder's children staying unchanged
  // while objects are destroyed.
  const std::vector<Transform*> children = holder->children();
  for (Transform* child : children) {
    SceneObject& object = child->sceneObject();
    // A template authored under the holder is the source of the next sliders, not a slider.
    if (&object == m_SliderTemplate.Get() || &object == m_EnemySliderTemplate.Get()) continue;
    SceneLookup::Destroy(engine(), &object);
  }
}

Slider* InGameScreen::MakeSlider(const Handle<SceneObject>& i_Template, const char* i_Whose) {
  Transform* holder = m_SliderHolder.Get();
  const SceneObject* source = i_Template.Get();
  if (!holder || !source) {
    // Without a holder a copy could never be removed again: no slider rather than a leak.
    Log::Error(std::string("InGameScreen: no ") +
                   (holder ? "template for " + std::string(i_Whose) + " slider" : "slider holder") +
                   "; the racer gets no position slider",
               this);
    return nullptr;
  }
  // The copy goes under the holder because that is the only place RemoveAllSliders looks.
  SceneObject* copy = SceneLookup::Instantiate(engine(), *source, holder);
  Slider* slider = copy->GetComponent<Slider>();
  if (!slider)
    Log::Error(std::string("InGameScreen: the template of ") + i_Whose + " slider has no slider at its root", this);
  // Null when the template has no Slider at its root; the copy then stays under the holder until
  // the next activation clears it.
  return slider;
}

void InGameScreen::ShowInGame(bool i_Show) {
  for (const Handle<SceneObject>& shown : m_ShowInGame)
    if (SceneObject* object = shown.Get()) object->SetActive(i_Show);
}
