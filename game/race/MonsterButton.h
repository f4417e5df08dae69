#pragma once
// One button of the monster switch panel: the monster in the form unlocked so far, the icon of
// its element, and a press that turns the player's racer into that monster.
#include "foundation/SerializedDictionary.h"
#include "game/core/MonsterType.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

/// A picture per monster type.
struct MonsterSprite : SerializedDictionary<MonsterType, Handle<Sprite>> {
  static constexpr const char* kStructName = "MonsterSprite";
};

class MonsterButton : public Behaviour {
  MR_OBJECT(MonsterButton, Behaviour)
 public:
  /// The pressable part; its target image is the background the panel swaps.
  Handle<::Button> Button;

  static void Reflect(Reflector& r);

  /// Shows the type's last unlocked form and its element icon, and wires the press to switch
  /// the player's racer to the type. Calling it again rewires the press: a button never
  /// switches twice per press.
  void SetUpMonster(MonsterType i_MonsterType);
  /// The type this button selects.
  MonsterType SelectedType() const { return m_MonsterType; }

 private:
  MonsterType m_MonsterType = MonsterType::Fire;
  MonsterSprite m_MonsterElement;
  Handle<Image> m_MonsterImage;
  Handle<Image> m_ElementImage;
  int m_SwitchListener = 0;
};
