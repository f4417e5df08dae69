/*
 * Fills one button of the switch panel for a monster type and connects its press to the player's
 * racer. SetUpMonster sets both pictures first and the listener last, so a button without its
 * pressable part still shows the right images. The racer is looked up at each press, not at setup,
 * so the press follows whichever level is being played.
 */
#include "game/race/MonsterButton.h"

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/progression/ProgressManager.h"
#include "game/race/PlayerBehavior.h"
#include "game/race/RacerSupport.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"

namespace {
constexpr uint32_t kAuthored = FieldFlags::Authored;
constexpr uint32_t kRuntime = FieldFlags::Authored | FieldFlags::Hidden;

/// The racer a press acts on, or null with an error line naming what is missing.
PlayerBehavior* CurrentPlayer(const Object* i_Context) {
  // Without a game flow the press is dropped silently; only a missing level or racer is logged.
  GameFlow* manager = GameFlow::Instance();
  if (!manager) return nullptr;
  Level* level = manager->PlayedLevel();
  PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  if (!player) Log::Error("MonsterButton: there is no player's racer in the current level to switch", i_Context);
  return player;
}
}  // namespace

void MonsterButton::Reflect(Reflector& r) {
  r.Field("m_MonsterType", &MonsterButton::m_MonsterType, kRuntime)
      .Field("m_MonsterElement", &MonsterButton::m_MonsterElement, kAuthored)
      .Field("m_MonsterImage", &MonsterButton::m_MonsterImage, kAuthored)
      .Field("m_ElementImage", &MonsterButton::m_ElementImage, kAuthored)
      .Field("Button", &MonsterButton::Button);
}

void MonsterButton::SetUpMonster(MonsterType i_MonsterType) {
  m_MonsterType = i_MonsterType;

  if (Image* image = m_MonsterImage.Get()) {
    // A type without an unlocked row gets an empty row, hence no picture.
    const ProgressManager* progress = ProgressManager::Instance();
    const LevelProgressData row = progress ? progress->GetLastProgressDataByType(i_MonsterType) : LevelProgressData{};
    // The cast yields null for an empty row or an asset that is not a sprite, which clears the
    // picture left by an earlier setup.
    image->sprite = dynamic_cast<Sprite*>(row.MonsterProgressSprite.Get());
  }
  if (Image* image = m_ElementImage.Get()) {
    const Handle<Sprite>* icon = m_MonsterElement.Find(i_MonsterType);
    if (!icon) Log::Warning("MonsterButton: no element icon for monster type " + racer::TypeName(i_MonsterType), this);
    image->sprite = icon ? *icon : Handle<Sprite>();
  }

  ::Button* button = Button.Get();
  if (!button) {
    Log::Error("MonsterButton: no button to press for monster type " + racer::TypeName(i_MonsterType), this);
    return;
  }
  // The stored id names the listener of the previous setup; without this removal, each setup would
  // add one more switch per press.
  button->onClick.RemoveListener(m_SwitchListener);
  // Captures a handle, so a press after the button's destruction does nothing. The type is read at
  // press time from the member.
  m_SwitchListener = button->onClick.AddListener([self = Handle<MonsterButton>(this)] {
    MonsterButton* me = self.Get();
    if (!me) return;
    // The tap first: the switch's own sound (right or wrong) follows it.
    Audio::PlayEffect("Tap");
    if (PlayerBehavior* player = CurrentPlayer(me)) player->SwitchMonster(me->m_MonsterType);
  });
}
