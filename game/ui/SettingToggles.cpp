#include "game/ui/SettingToggles.h"

#include "game/effects/Juice.h"
#include "game/race/GhostRacer.h"
#include "platform/core/SceneObject.h"

namespace {
// The label is the text of the button's own label child.
void ShowLabel(const Component& i_Toggle, const std::string& i_Words) {
  for (Text* text : i_Toggle.GetComponentsInChildren<Text>(true)) {
    text->text = i_Words;
    return;
  }
}
}  // namespace

void TogGhost::Reflect(Reflector& r) { r.Field("OnText", &TogGhost::OnText).Field("OffText", &TogGhost::OffText); }

std::string TogGhost::Label() const { return Texts::Localize(GhostRacer::GhostsShown() ? OnText : OffText); }

void TogGhost::OnEnable() {
  ShowLabel(*this, Label());
  m_Texts.Start([this] { ShowLabel(*this, Label()); });
}

void TogGhost::Run() {
  GhostRacer::SetGhostsShown(!GhostRacer::GhostsShown());
  ShowLabel(*this, Label());
}

void TogMotion::Reflect(Reflector& r) { r.Field("OnText", &TogMotion::OnText).Field("OffText", &TogMotion::OffText); }

std::string TogMotion::Label() const { return Texts::Localize(Juice::MotionAllowed() ? OnText : OffText); }

void TogMotion::OnEnable() {
  ShowLabel(*this, Label());
  m_Texts.Start([this] { ShowLabel(*this, Label()); });
}

void TogMotion::Run() {
  Juice::StoreMotionAllowed(!Juice::MotionAllowed());
  ShowLabel(*this, Label());
}
