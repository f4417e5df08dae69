#pragma once
// The winning screen's words on the race against the player's best run of the level: "2.1 s
// faster than your best" or "0.8 s slower than your best" (one decimal); empty on a level's first
// win, when there is nothing to compare with. Each text is one authored field, with "{s}" where
// the seconds go.
#include <string>

#include "game/race/GhostRacer.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class BestRunText : public Behaviour {
  MR_OBJECT(BestRunText, Behaviour)
 public:
  std::string FasterText = "{s} s faster than your best";
  std::string SlowerText = "{s} s slower than your best";
  /// Within a twentieth of a second: shown without a number.
  std::string SameText = "As fast as your best";
  Handle<Text> m_Text;

  static void Reflect(Reflector& r);
  void OnEnable() override;

  /// The words for a verdict; empty when there is nothing to compare with.
  std::string Words(const GhostRacer::Verdict& i_Verdict) const;
};
