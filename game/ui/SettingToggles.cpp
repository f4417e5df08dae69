/*
 * Keeps the words on setting buttons equal to the state they stand for. A SettingToggle reads and
 * writes its flag through two function pointers and redraws its label when enabled, when clicked
 * and when the texts change. A ToggleWord owns no setting: it compares the sprite shown with the
 * on sprite each frame and rewrites its text when the answer changes.
 */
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
  // Only the first text found is written; the return ends the loop, and a button without a text is
  // left alone.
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
  // The flag is set before the label is drawn, because Label reads it back through the getter.
  m_Flag.set(!m_Flag.get());
  ShowLabel();
}

TogGhost::TogGhost() : SettingToggle({GhostRacer::GhostsShown, GhostRacer::SetGhostsShown}, "Ghost on", "Ghost off") {}

TogMotion::TogMotion() : SettingToggle({Juice::MotionAllowed, Juice::StoreMotionAllowed}, "Motion on", "Motion off") {}

void ToggleWord::Reflect(Reflector& r) {
  r.Field("Picture", &ToggleWord::Picture)
      .Field("OnSprite", &ToggleWord::OnSprite)
      .Field("OnText", &ToggleWord::OnText)
      .Field("OffText", &ToggleWord::OffText);
}

namespace {
// A missing picture or on sprite counts as off, so two empty handles do not compare as equal and
// read as on.
bool ShowsOn(const Handle<Image>& i_Picture, const Handle<Sprite>& i_On) {
  const Image* image = i_Picture.Get();
  return image && i_On && image->sprite.Get() == i_On.Get();
}
}  // namespace

std::string ToggleWord::Word() const { return Texts::Localize(ShowsOn(Picture, OnSprite) ? OnText : OffText); }

void ToggleWord::Show() {
  // Remembers the state the text was written for; OnFrame compares against it.
  m_ShownOn = ShowsOn(Picture, OnSprite);
  if (Text* text = GetComponent<Text>()) text->text = Word();
}

void ToggleWord::OnEnable() {
  Show();
  m_Texts.Start([this] { Show(); });
}

// Stops the texts listener that OnEnable starts; the next OnEnable shows the word afresh, so a
// change made meanwhile is caught up.
void ToggleWord::OnDisable() { m_Texts.Stop(); }

// The toggle flips its picture in its own click listener or in its first-frame step.
void ToggleWord::OnFrame() {
  // Asking each frame catches a flip whatever the order of the listeners, and the text is
  // rewritten only on a change.
  if (ShowsOn(Picture, OnSprite) != m_ShownOn) Show();
}
