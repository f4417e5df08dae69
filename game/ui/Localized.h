#pragma once
// Interface texts in the player's language: a Localized component keeps the Text on its object
// showing its key's text of the language in effect (see game/core/Texts.h), and the language
// button goes on to the next language, stores the choice and so relabels every Localized text
// at once.
#include <cstdint>
#include <string>

#include "game/core/Texts.h"
#include "game/ui/ButtonActions.h"
#include "platform/core/Component.h"

class Localized : public Behaviour {
  MR_OBJECT(Localized, Behaviour)
 public:
  /// The text's key in the content's tables.
  std::string Key;

  static void Reflect(Reflector& r) { r.Field("Key", &Localized::Key); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
  // Also let go when the component goes without being disabled first.
  TextsListener m_Texts;
};


/// The pause panel's language button: each click shows the interface in the next language and
/// stores it (Texts::kLanguageKey), so it also holds at the next start.
class LanguageButton : public ButtonAction {
  MR_OBJECT(LanguageButton, ButtonAction)
 public:
  void Run() override;
  /// The language after `code` in the button's round.
  static std::string NextLanguage(const std::string& code);
};

/// The language a run starts in: `forced` (--lang) when given, else the stored choice when it
/// names a language, else the environment's locale. Applied to the texts; returns it.
std::string ApplyStartLanguage(const std::string& forced, const std::string& locale);
