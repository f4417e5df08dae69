#include "game/ui/SettingToggles.h"

#include "game/effects/Juice.h"
#include "game/race/GhostRacer.h"
#include "platform/core/SceneObject.h"

SettingToggle::SettingToggle(Flag i_Flag, std::string i_OnText, std::string i_OffText)
    : OnText(std::move(i_OnText)), OffText(std::move(i_OffText)), m_Flag(i_Flag) {}

void SettingToggle::Reflect(Reflector& r) {
  r.Field("OnText", &SettingToggle::OnText).Field("OffText", &SettingToggle::OffText);
}

std::string SettingToggle::Label() const { return Texts::Localize(m_Flag.get() ? OnText : OffText); }

// The label is the text of the button's own label child.
void SettingToggle::ShowLabel() const {
  for (Text* text : GetComponentsInChildren<Text>(true)) {
    text->text = Label();
    return;
  }
}

void SettingToggle::OnEnable() {
  ShowLabel();
  m_Texts.Start([this] { ShowLabel(); });
}

void SettingToggle::Run() {
  m_Flag.set(!m_Flag.get());
  ShowLabel();
}

TogGhost::TogGhost() : SettingToggle({GhostRacer::GhostsShown, GhostRacer::SetGhostsShown}, "Ghost on", "Ghost off") {}

TogMotion::TogMotion() : SettingToggle({Juice::MotionAllowed, Juice::StoreMotionAllowed}, "Motion on", "Motion off") {}
