#pragma once
// The first race's teacher. Until the player has made RequiredSwitches right switches under its
// guidance (kept in the stored preferences), it stops the game just before the racer reaches a
// block of a monster other than its own, points a hand at that monster's button and names it,
// and lets the race go on when the player taps it. A wrong tap is judged as any other and the
// hand keeps pointing. A profile that had won levels before the guide existed is not taught.
#include <string>

#include "game/core/MonsterType.h"
#include "game/core/Texts.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class MonsterSwitch;
class PlayerBehavior;

class FirstRaceGuide : public Behaviour {
  MR_OBJECT(FirstRaceGuide, Behaviour)
 public:
  /// The stored count of right switches made under guidance.
  static constexpr const char* kGuidedSwitchesKey = "GuidedSwitches";

  int32_t RequiredSwitches = 3;
  Handle<Image> m_Hand;
  Handle<Text> m_Caption;
  Handle<MonsterSwitch> m_Switch;

  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  /// Whether this profile is still taught.
  bool Teaching() const { return m_Teaching; }
  /// The monster the game is held for, None while it runs.
  MonsterType HeldFor() const { return m_HeldFor; }
  /// The guide of the race being played, if any.
  static FirstRaceGuide* Active();

 private:
  void Switched();
  void Hold(PlayerBehavior& i_Player, MonsterType i_Type);
  void Release();
  void ShowPointer(bool i_Show);
  void SetCaption();
  void PlaceHand();

  bool m_Teaching = false;
  MonsterType m_HeldFor = MonsterType::None;
  double m_PointedSince = 0;
  bool m_Warned = false;
  // The language can change while the game is held (from the pause panel).
  TextsListener m_Texts;
};
