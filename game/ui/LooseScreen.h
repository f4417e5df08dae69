#pragma once
// The losing screen: the caption of the level just lost, how far the player's racer got, and
// the block type it ran on longest with the wrong monster, as a hint for the next try.
#include <string>

#include "game/core/MonsterType.h"
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class LooseScreen : public Behaviour {
  MR_OBJECT(LooseScreen, Behaviour)
 public:
  /// At or past this share of the track the racer was close.
  float CloseShare = 0.7f;

  static void Reflect(Reflector& r);
  /// Shown inside the change to GameOver, while the level counter still names the level played.
  void OnEnable() override;

  /// The words for a run that got that share of the track and ran longest on blocks of that
  /// type with another monster (None: never).
  std::string DistanceWords(float i_Share) const;
  std::string HintFor(MonsterType i_Type) const;

 private:
  Handle<Text> m_LevelText;
  Handle<Text> m_DistanceText;
  Handle<Text> m_HintText;
};
