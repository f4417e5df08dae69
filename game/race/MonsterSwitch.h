#pragma once
// The monster switch panel: rebuilt at every level start with one button per monster type the
// level offers, in offer order; the first three sit on the panel itself, the others on the
// second row. A press switches the player's racer, then marks the pressed button.
//
// The old buttons are destroyed at the end of the frame of the rebuild. The second row and the
// button template are never taken for old buttons, also when they are authored under the panel.
#include <vector>

#include "game/race/MonsterButton.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

class MonsterSwitch : public Behaviour {
  MR_OBJECT(MonsterSwitch, Behaviour)
 public:
  static void Reflect(Reflector& r);
  void OnCreate() override;
  void OnDestroy() override;

  /// Level started: removes the old buttons, makes the new ones and lays them out at once.
  void GeneratingUI();
  /// Requests the destruction of every button on the panel and on the second row.
  void RemoveOldGUI();
  /// Shows the unclicked background on every button, then the clicked one on the pressed one.
  void ButtonClicked(::Button* i_Button);
  /// For binding to interface events: switches the player's racer to the type with that value.
  void SwitchMonster(int i_MonsterType);

  /// The buttons of the present level, in offer order.
  const std::vector<Handle<::Button>>& Buttons() const { return m_Buttons; }

 private:
  /// The parent of button i, or null with an error line when nothing can hold it.
  Transform* ParentOf(size_t i_Index);
  /// Whether a child of the panel or the row is one of the panel's own parts.
  bool IsOwnPart(const Transform& i_Child) const;

  Handle<MonsterButton> m_ButtonTemplate;
  std::vector<Handle<::Button>> m_Buttons;
  Handle<Sprite> m_ClickedSprite;
  Handle<Sprite> m_UnClickedSprite;
  Handle<RectTransform> m_RecTransform;
  Handle<Transform> m_AdditionalLayout;
};
