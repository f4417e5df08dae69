/*
 * Rebuilds the panel from the template when a level starts, taking the types from LevelGenerator,
 * whose list must be filled by then. Each button gets two reactions to a press: SetUpMonster wires
 * the switch of the racer, and the listener added here repaints the backgrounds. Slot i of
 * m_Buttons belongs to offered type i, and stays empty if no button could be made.
 */
#include "game/race/MonsterSwitch.h"

#include <string>

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/level/LevelGenerator.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/ui/LayoutGroup.h"

namespace {
constexpr uint32_t kAuthored = FieldFlags::Authored;
constexpr uint32_t kRuntime = FieldFlags::Authored | FieldFlags::Hidden;
// Indices 0 to 2 go on the panel itself; index 3 is the first for the second row.
constexpr size_t kFirstRowSize = 3;
}  // namespace

void MonsterSwitch::Reflect(Reflector& r) {
  r.Field("m_ButtonTemplate", &MonsterSwitch::m_ButtonTemplate, kAuthored)
      .Field("m_Buttons", &MonsterSwitch::m_Buttons, kRuntime)
      .Field("m_ClickedSprite", &MonsterSwitch::m_ClickedSprite, kAuthored)
      .Field("m_UnClickedSprite", &MonsterSwitch::m_UnClickedSprite, kAuthored)
      .Field("m_RecTransform", &MonsterSwitch::m_RecTransform, kAuthored)
      .Field("m_AdditionalLayout", &MonsterSwitch::m_AdditionalLayout, kAuthored);
}

// Subscribed from creation to destruction, so disabling the panel does not drop the subscription.
void MonsterSwitch::OnCreate() { GameFlow::OnLevelStarted.Add(this, &MonsterSwitch::GeneratingUI); }

void MonsterSwitch::OnDestroy() {
  GameFlow::OnLevelStarted.Remove(Event::Handler::Bind(this, &MonsterSwitch::GeneratingUI));
}

void MonsterSwitch::GeneratingUI() {
  RemoveOldGUI();
  const LevelGenerator* generator = LevelGenerator::Instance();
  const std::vector<MonsterType> offered = generator ? generator->AvailabeType : std::vector<MonsterType>{};
  // Sized before the loop, so that a skipped button leaves an empty slot instead of shifting the
  // later ones.
  m_Buttons.assign(offered.size(), Handle<::Button>());

  const MonsterButton* buttonTemplate = m_ButtonTemplate.Get();
  if (!buttonTemplate && !offered.empty()) {
    Log::Error("MonsterSwitch: no button template; the panel stays empty", this);
    return;
  }
  for (size_t i = 0; i < offered.size(); ++i) {
    Transform* parent = ParentOf(i);
    if (!parent) continue;
    SceneObject* copy = SceneLookup::Instantiate(engine(), buttonTemplate->sceneObject(), parent);
    auto* button = copy->GetComponent<MonsterButton>();
    if (!button) continue;  // the template's component is copied with it
    m_Buttons[i] = button->Button;
    button->SetUpMonster(offered[i]);
    if (::Button* pressable = button->Button.Get())
      pressable->onClick.AddListener([self = Handle<MonsterSwitch>(this), pressed = button->Button] {
        // Handles are captured instead of pointers: a panel that is gone is skipped, and a button
        // that is gone arrives as null, which ButtonClicked accepts.
        if (MonsterSwitch* panel = self.Get()) panel->ButtonClicked(pressed.Get());
      });
  }
  if (RectTransform* layout = m_RecTransform.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
  else Log::Warning("MonsterSwitch: no layout to rebuild; the buttons are placed at the next layout pass", this);
}

Transform* MonsterSwitch::ParentOf(size_t i_Index) {
  if (i_Index < kFirstRowSize) return &transform();
  if (Transform* row = m_AdditionalLayout.Get()) return row;
  // Without a second row the button stays on the panel, still pressable, rather than at the
  // scene's root where no rebuild would ever remove it.
  if (i_Index == kFirstRowSize)
    Log::Error("MonsterSwitch: no second row for the fourth and later buttons; they go on the panel", this);
  return &transform();
}

bool MonsterSwitch::IsOwnPart(const Transform& i_Child) const {
  // When the row is authored under the panel, the panel's pass must spare it; its buttons are
  // removed in the row's own pass.
  if (&i_Child == m_AdditionalLayout.Get()) return true;
  const MonsterButton* buttonTemplate = m_ButtonTemplate.Get();
  return buttonTemplate && &i_Child == &buttonTemplate->transform();
}

void MonsterSwitch::RemoveOldGUI() {
  for (Transform* holder : {&transform(), m_AdditionalLayout.Get()}) {
    if (!holder) continue;
    // A copy of the child list, so that destroying children cannot disturb the loop over it.
    const std::vector<Transform*> children = holder->children();
    for (Transform* child : children)
      if (!IsOwnPart(*child)) SceneLookup::Destroy(engine(), &child->sceneObject());
  }
}

void MonsterSwitch::ButtonClicked(::Button* i_Button) {
  for (const Handle<::Button>& button : m_Buttons)
    if (Image* background = button ? button->targetGraphic.Get() : nullptr) background->sprite = m_UnClickedSprite;
  // Done after the reset above, so at most one button is marked; a null button leaves them all
  // unmarked.
  if (Image* background = i_Button ? i_Button->targetGraphic.Get() : nullptr) background->sprite = m_ClickedSprite;
}

void MonsterSwitch::SwitchMonster(int i_MonsterType) {
  GameFlow* manager = GameFlow::Instance();
  Level* level = manager ? manager->PlayedLevel() : nullptr;
  PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  if (!player) {
    Log::Error("MonsterSwitch: there is no player's racer in the current level to switch", this);
    return;
  }
  // The value is cast unchecked; PlayerBehavior::SwitchMonster refuses a type that is not offered
  // and logs it.
  player->SwitchMonster(static_cast<MonsterType>(i_MonsterType));
}
