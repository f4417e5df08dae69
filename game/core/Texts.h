#pragma once
// The interface's texts in the player's language. Each language has one table in the content,
// texts/<code>.json ({"language": code, "texts": {key: text}}, written by the content tools),
// read at first use. A text may hold {name} placeholders that the caller fills in; a key that a
// table lacks reads as English, and one that English lacks as the key itself (with one warning).
// The language in effect is process-wide: interface elements that show a text listen for its
// change (Listen) and write their text again in the same call, so a change relabels everything
// shown at once.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/MonsterType.h"

namespace Texts {
/// The stored preference that holds the player's choice of language.
inline constexpr const char* kLanguageKey = "Language";
/// The interface's languages, in the order the language button goes through them.
std::span<const std::string_view> Languages();
bool IsLanguage(std::string_view code);
/// The language of a locale name ("pt_BR.UTF-8", "de_DE", "fr-CA" as browsers give it), "" when
/// it names none of the interface's languages ("C", "ja_JP"). Every Portuguese reads pt-BR.
std::string LanguageOfLocale(std::string_view locale);
/// The language the environment asks for: the first of LC_ALL, LC_MESSAGES and LANG that is set
/// and not empty decides, as it does for the C library; "en" when it names no language of ours.
std::string LanguageOfEnvironment();

/// Shows the interface in `code` from now on; false (nothing changes) for an unknown code or a
/// table that cannot be read, with its error line.
bool Use(std::string_view code);
/// The language in effect ("en" until Use says otherwise).
const std::string& Language();
/// Changes whenever the language in effect does.
uint32_t Version();
/// Calls `changed` inside every later Use that changes the language, until Unlisten with the
/// number returned (a component listens while it is enabled).
int Listen(std::function<void()> changed);
void Unlisten(int listener);

using Args = std::initializer_list<std::pair<std::string_view, std::string>>;
/// The text of `key` in the language in effect, each {name} of `args` filled in.
std::string Get(std::string_view key, Args args = {});
/// The text of `keyOrText` when it is a key of the tables, else `keyOrText` itself; either way
/// with its {name} placeholders filled in. For authored fields that hold a key or a plain text.
std::string Localize(std::string_view keyOrText, Args args = {});
/// A place in a race ("1st", "2.", "3º") in the language in effect.
std::string Ordinal(int n);
/// A text with its {name} placeholders filled in.
std::string Fill(std::string text, Args args);
/// A monster type's name as the interface shows it (the key "Monster.<Type>").
std::string MonsterName(MonsterType type);

/// Reads every language's table; false with the first bad file's error line.
bool CheckTables();
/// The keys and texts of one language's table as read from the content ("" for a table that
/// cannot be read, with its error line): for checks of the tables themselves.
std::span<const std::pair<std::string, std::string>> Table(std::string_view code);
/// Forgets the tables read and goes back to English (tests that change the content folder).
void Reset();
}  // namespace Texts

/// Calls a function when the language changes, from Start until Stop (or its end): the texts a
/// component fills in itself listen through one of these while the component is enabled.
class TextsListener {
 public:
  TextsListener() = default;
  TextsListener(const TextsListener&) = delete;
  TextsListener& operator=(const TextsListener&) = delete;
  ~TextsListener() { Stop(); }
  void Start(std::function<void()> changed);
  void Stop();

 private:
  int m_Id = 0;
};
