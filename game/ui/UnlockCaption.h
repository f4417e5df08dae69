#pragma once
// The winning screen's words about the next unlock: which monster comes next and how many wins
// it still needs, and, once the count-up of the win that completes it has arrived, a "new
// monster" moment: the caption names it and a banner pops in and pulses.
//
// It reads the winning screen's outcome each frame rather than computing its own, so the words
// always match the bar.
#include <cstdint>
#include <string>

#include "game/ui/WinningScreen.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class UnlockCaption : public Behaviour {
  MR_OBJECT(UnlockCaption, Behaviour)
 public:
  static void Reflect(Reflector& r);
  void OnEnable() override;
  void OnFrame() override;

  /// "Next: Ice in 2 wins", "New monster: Ice!", "New form: Fire!", or, with every row
  /// unlocked, "Every monster is yours!". `winsLeft` counts the wins still needed after this one.
  static std::string CaptionFor(const LevelProgressData* next, int32_t winsLeft, bool arrived);
  bool newMonsterShown() const { return shown_; }

 private:
  Handle<WinningScreen> m_WinningScreen;
  Handle<Text> m_Text;
  /// Shown only for the new-monster moment.
  Handle<SceneObject> m_NewMonsterBanner;
  int32_t wonLevel_ = 0;
  bool shown_ = false;
  float pulse_ = 0;
};
