// Which language a run starts in: --lang for that run, else the choice stored from the pause
// panel, else the locale of the environment; the title screen shows it from its first frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/Session.h"
#include "game/core/Texts.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/SceneObject.h"
#include "platform/data/DataFolder.h"
#include "platform/sdk/Sdk.h"
#include "platform/ui/Graphic.h"

namespace fs = std::filesystem;

namespace {
/// Sets the three locale variables for the life of the object, then puts back what was there.
class LocaleEnvironment {
 public:
  // The arguments come in the order of kNames. An empty optional unsets its variable instead of
  // setting it to "", so the locale of the machine running the tests cannot leak into a case.
  LocaleEnvironment(std::optional<const char*> all, std::optional<const char*> messages,
                    std::optional<const char*> lang) {
    const std::optional<const char*> values[] = {all, messages, lang};
    for (int i = 0; i < 3; ++i) {
      // Copied into a string before the change below, since the pointer from getenv need not stay
      // valid once the variable is set again.
      if (const char* v = getenv(kNames[i])) kept_[i] = v;
      values[i] ? setenv(kNames[i], *values[i], 1) : unsetenv(kNames[i]);
    }
  }
  ~LocaleEnvironment() {
    // An empty kept_ entry means the variable was not set before, so it is unset again.
    for (int i = 0; i < 3; ++i) kept_[i] ? setenv(kNames[i], kept_[i]->c_str(), 1) : unsetenv(kNames[i]);
  }

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> kept_[3];
};

struct Shown {
  std::string language, play;
};

/// Starts a run in a fresh data folder holding `prefs` (none when empty) and reads the title
/// screen's Play button after a few frames.
Shown StartRun(const std::string& lang, const std::string& prefs) {
  ContentFolder::SetPath(MR_CONTENT);
  // Texts is static and shared by every case in this process, so it is reset before and after a
  // run; a case must not start with the language of the one before.
  Texts::Reset();
  const fs::path saved = DataFolder::Path();
  const fs::path data = saved / "language-run";
  fs::remove_all(data);
  fs::create_directories(data);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // session starts.
  if (!prefs.empty()) std::ofstream(data / "prefs.json") << prefs;
  DataFolder::SetPath(data);
  Sdk::ResetAll();
  Shown shown;
  {
    // The block ends the session before the cleanup below resets the Sdk and deletes the data
    // folder it ran in.
    Options o;
    o.headless = true;
    o.lang = lang;
    Session session(o);
    EXPECT_TRUE(session.Start());
    for (int i = 0; i < 10; ++i) session.Frame(1.0f / 60);
    shown.language = Texts::Language();
    SceneObject* label = SceneLookup::FindObject(session.engine(), "PlayLabel");
    // A missing label or Text component ends in the placeholder below, so the case fails with a
    // readable value instead of a crash.
    const Text* text = label ? label->GetComponent<Text>() : nullptr;
    shown.play = text ? text->text : "<no Play label>";
  }
  Sdk::ResetAll();
  Texts::Reset();
  DataFolder::SetPath(saved);
  fs::remove_all(data);
  return shown;
}
}  // namespace

TEST(LanguageRun, LangThenTheStoredChoiceThenTheLocaleDecide) {
  // In the rows, {} leaves a locale variable unset, while "" means no --lang or no prefs file. "a
  // stored code we lack" has LANG de_DE.UTF-8 and an unusable choice, so it expects "de" and
  // "Spielen": a bad choice falls through to the locale, not to English.
  struct Case {
    const char* what;
    std::optional<const char*> all, messages, lang;
    const char* option;
    const char* prefs;
    const char* language;
    const char* play;
  } cases[] = {
      {"LANG alone", {}, {}, "de_DE.UTF-8", "", "", "de", "Spielen"},
      {"Brazilian LANG", {}, {}, "pt_BR.UTF-8", "", "", "pt-BR", "Jogar"},
      {"LC_MESSAGES over LANG", {}, "es_ES.UTF-8", "de_DE.UTF-8", "", "", "es", "Jugar"},
      {"LC_ALL over both", "it_IT.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "", "", "it", "Gioca"},
      {"a locale we lack", {}, {}, "ja_JP.UTF-8", "", "", "en", "Play"},
      {"no locale", {}, {}, {}, "", "", "en", "Play"},
      {"the stored choice over the locale", {}, {}, "de_DE.UTF-8", "", R"({"Language": "fr"})", "fr", "Jouer"},
      {"a stored code we lack", {}, {}, "de_DE.UTF-8", "", R"({"Language": "klingon"})", "de", "Spielen"},
      {"a stored number", {}, {}, "de_DE.UTF-8", "", R"({"Language": 3})", "de", "Spielen"},
      {"--lang over the locale", {}, {}, "de_DE.UTF-8", "es", "", "es", "Jugar"},
      {"--lang over the stored choice", {}, {}, "de_DE.UTF-8", "pt-BR", R"({"Language": "fr"})", "pt-BR", "Jogar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives until the end of this iteration, so it covers the whole run and the next case starts
    // from the original variables.
    LocaleEnvironment locale(c.all, c.messages, c.lang);
    const Shown shown = StartRun(c.option, c.prefs);
    EXPECT_EQ(shown.language, c.language);
    EXPECT_EQ(shown.play, c.play);
  }
}

TEST(LanguageRun, LangLeavesTheStoredChoiceAsItWas) {
  ContentFolder::SetPath(MR_CONTENT);
  const fs::path saved = DataFolder::Path();
  const fs::path data = saved / "language-kept";
  fs::remove_all(data);
  fs::create_directories(data);
  std::ofstream(data / "prefs.json") << R"({"Language": "it"})";
  DataFolder::SetPath(data);
  {
    Options o;
    o.headless = true;
    o.lang = "de";
    Session session(o);
    ASSERT_TRUE(session.Start());
    for (int i = 0; i < 5; ++i) session.Frame(1.0f / 60);
    EXPECT_EQ(Texts::Language(), "de");
  }
  // Read after the session is gone, so anything written while it closes is checked too.
  std::ifstream in(data / "prefs.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The match includes the space after the colon, so the same value saved in compact form would
  // fail as well.
  EXPECT_NE(text.find("\"Language\": \"it\""), std::string::npos) << text;
  Texts::Reset();
  DataFolder::SetPath(saved);
  fs::remove_all(data);
}
