/*
 * Writes table texts into Text components and chooses the language they come from. A Localized
 * fills its Text when enabled and again whenever its listener fires, until it is disabled. The
 * button and the start-up function both switch through Texts::Use, but only the button stores the
 * choice.
 */
#include "game/ui/Localized.h"

#include <algorithm>

#include "game/core/Texts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/ui/Graphic.h"

void Localized::OnEnable() {
  Show();
  m_Texts.Start([this] { Show(); });
}

void Localized::OnDisable() { m_Texts.Stop(); }

void Localized::Show() {
  if (Text* text = sceneObject().GetComponent<Text>()) text->text = Texts::Get(Key);
  else Log::Error("Localized: no Text on " + sceneObject().Name(), this);
}

std::string LanguageButton::NextLanguage(const std::string& code) {
  const auto languages = Texts::Languages();
  auto it = std::find(languages.begin(), languages.end(), code);
  // Both the last language and an unknown code lead to the first one; the increment runs only when
  // the code was found.
  if (it == languages.end() || ++it == languages.end()) it = languages.begin();
  return std::string(*it);
}

void LanguageButton::Run() {
  const std::string next = NextLanguage(Texts::Language());
  // A language that could not be applied is not stored, so the next start does not pick it up.
  if (!Texts::Use(next)) return;
  StoredPreferences::SetString(Texts::kLanguageKey, next);
}

std::string ApplyStartLanguage(const std::string& forced, const std::string& locale) {
  std::string code = forced;
  if (code.empty()) {
    const std::string stored = StoredPreferences::GetString(Texts::kLanguageKey, "");
    code = Texts::IsLanguage(stored) ? stored : locale;
  }
  // Catches an unknown forced code as well as an unknown locale.
  if (!Texts::IsLanguage(code)) code = "en";
  if (!Texts::Use(code)) Texts::Use("en");
  // Reports the language in effect, which can differ from the one asked for after a fallback.
  return Texts::Language();
}
