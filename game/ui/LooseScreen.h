#pragma once
// The losing screen: the caption of the level just lost.
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

class LooseScreen : public Behaviour {
  MR_OBJECT(LooseScreen, Behaviour)
 public:
  static void Reflect(Reflector& r) { r.Field("m_LevelText", &LooseScreen::m_LevelText, FieldFlags::Authored); }
  /// Shown inside the change to GameOver, while the level counter still names the level played.
  void OnEnable() override;

 private:
  Handle<Text> m_LevelText;
};
