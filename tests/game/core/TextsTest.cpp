// The interface's texts: every language's table says everything English says, with the same
// placeholders; the locale names and the environment pick a language; a text is filled in, falls
// back to English and refuses what it cannot read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "game/core/Texts.h"
#include "platform/data/DataFolder.h"

namespace fs = std::filesystem;

namespace {
// The names found in braces, as a set, so order and repeats do not count: a translation may move
// {monster} or use it twice. Only letters make a name, so "{a1}" is not a placeholder here.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> found;
  static const std::regex mark(R"(\{([A-Za-z]+)\})");
  // A default-constructed iterator marks the end. Group 1 is the name without its braces.
  for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1]);
  return found;
}

// Copies a table into a map for lookup by key. If a key came twice, the last text would win.
std::map<std::string, std::string> TableOf(std::string_view code) {
  std::map<std::string, std::string> out;
  for (const auto& [key, text] : Texts::Table(code)) out[key] = text;
  return out;
}

// The language in effect is shared by the whole process, so it is reset before and after each
// test. Otherwise a language chosen by one test would carry over into the next.
class ShippedTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentFolder::SetPath(MR_CONTENT_SOURCE);
    Texts::Reset();
  }
  void TearDown() override { Texts::Reset(); }
};
}  // namespace

TEST_F(ShippedTexts, EveryLanguageHasEachEnglishKeyWithItsPlaceholdersAndNoOther) {
  ASSERT_TRUE(Texts::CheckTables());
  const auto english = TableOf("en");
  // A nearly empty English table would let the comparisons below pass with little to compare.
  ASSERT_GT(english.size(), 30u);
  EXPECT_EQ(english.at("Good"), "Good!");
  EXPECT_EQ(english.at("GuideTap"), "Tap the {monster} monster!");
  for (std::string_view code : Texts::Languages()) {
    SCOPED_TRACE(std::string(code));
    const auto table = TableOf(code);
    for (const auto& [key, text] : english) {
      auto it = table.find(key);
      if (it == table.end()) {
        // The loop records the failure and goes on, so one run lists every missing key in every
        // language.
        ADD_FAILURE() << "no text for " << key;
        continue;
      }
      EXPECT_FALSE(it->second.empty()) << key;
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key << ": " << it->second;
    }
    // The loop above finds keys a language lacks. This one goes the other way and finds extra
    // ones, such as a misspelled key, so together they demand equal sets of keys.
    for (const auto& [key, text] : table) EXPECT_TRUE(english.count(key)) << "a key English lacks: " << key;
  }
}

TEST_F(ShippedTexts, EachMonsterTypeHasANameInEveryLanguage) {
  for (std::string_view code : Texts::Languages()) {
    ASSERT_TRUE(Texts::Use(code));
    for (MonsterType type : {MonsterType::Fire, MonsterType::Water, MonsterType::Spider, MonsterType::Flying}) {
      const std::string name = Texts::MonsterName(type);
      EXPECT_FALSE(name.empty());
      // A key without a text reads as the key itself, so "Monster." inside a name means that the
      // lookup failed.
      EXPECT_EQ(name.find("Monster."), std::string::npos) << code << ": no name for a type";
    }
  }
  ASSERT_TRUE(Texts::Use("de"));
  EXPECT_EQ(Texts::Get("GuideTap", {{"monster", Texts::MonsterName(MonsterType::Fire)}}),
            "Tippe auf das Feuer-Monster!");
  ASSERT_TRUE(Texts::Use("pt-BR"));
  // The escape \x81 ends at the g, which is no hex digit. A letter from a to f there would be
  // taken into the escape.
  EXPECT_EQ(Texts::MonsterName(MonsterType::Water), "\xC3\x81gua");  // Água, UTF-8
}

TEST_F(ShippedTexts, UseChangesTheLanguageAndItsVersionOnlyForAKnownCode) {
  const uint32_t before = Texts::Version();
  EXPECT_TRUE(Texts::Use("es"));
  EXPECT_EQ(Texts::Language(), "es");
  EXPECT_EQ(Texts::Get("Play"), "Jugar");
  EXPECT_NE(Texts::Version(), before);
  const uint32_t spanish = Texts::Version();
  EXPECT_TRUE(Texts::Use("es"));
  EXPECT_EQ(Texts::Version(), spanish) << "the same language again relabels nothing";
  // Codes must match exactly. "EN" and "pt_BR" are refused here, although LanguageOfLocale accepts
  // such spellings and turns them into a known code. A refused code leaves the current language in
  // place.
  for (const char* bad : {"xx", "", "pt", "EN", "pt_BR"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Texts::Use(bad));
    EXPECT_EQ(Texts::Language(), "es");
  }
}

// Places in a race follow each language's rule; an authored field may hold a key or a plain text.
TEST_F(ShippedTexts, PlacesAndAuthoredWordsReadInTheLanguageInEffect) {
  struct Case {
    const char* language;
    int place;
    const char* shown;
  };
  // In English the last digit picks the ending, unless the last two digits are 11 to 13: 21 gives
  // "21st" and 101 gives "101st", but 11 and 111 take "th". French has a form of its own for 1.
  static constexpr Case kCases[] = {{"en", 1, "1st"},   {"en", 2, "2nd"},   {"en", 3, "3rd"},     {"en", 4, "4th"},
                                    {"en", 11, "11th"}, {"en", 12, "12th"}, {"en", 13, "13th"},   {"en", 21, "21st"},
                                    {"en", 22, "22nd"}, {"en", 23, "23rd"}, {"en", 101, "101st"}, {"en", 111, "111th"},
                                    {"fr", 1, "1er"},   {"fr", 2, "2e"},    {"de", 3, "3."},      {"es", 2, "2.º"},
                                    {"it", 1, "1º"},    {"pt-BR", 3, "3º"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.place));
    ASSERT_TRUE(Texts::Use(c.language));
    EXPECT_EQ(Texts::Ordinal(c.place), c.shown);
  }
  ASSERT_TRUE(Texts::Use("de"));
  // Share and BestFaster are keys and come back translated. A text that is no key is kept, but its
  // placeholders are still filled.
  EXPECT_EQ(Texts::Localize("Share"), "Teilen");
  EXPECT_EQ(Texts::Localize("BestFaster", {{"s", "2.1"}}), "2.1 s schneller als deine Bestzeit");
  EXPECT_EQ(Texts::Localize("Beaten by {s} s", {{"s", "2.1"}}), "Beaten by 2.1 s") << "a plain text stays itself";
  Texts::Use("en");
}

TEST(TextsLocale, ALocaleNameGivesItsLanguage) {
  // The territory, the encoding after the dot and the part after @ do not matter, nor does letter
  // case, and either - or _ may separate. Portuguese of any listed territory gives pt-BR. An empty
  // result means no supported language. "esperanto" gives none although it starts with "es", so
  // the whole language part is compared, not its first two letters.
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {{"pt_BR.UTF-8", "pt-BR"},
               {"pt_PT.UTF-8", "pt-BR"},
               {"pt-BR", "pt-BR"},
               {"de_DE", "de"},
               {"de_AT.UTF-8@euro", "de"},
               {"fr_CA.UTF-8", "fr"},
               {"fr", "fr"},
               {"es-419", "es"},
               {"es_MX.utf8", "es"},
               {"it_IT@euro", "it"},
               {"en_US.UTF-8", "en"},
               {"EN_gb", "en"},
               {"C", ""},
               {"C.UTF-8", ""},
               {"POSIX", ""},
               {"ja_JP.UTF-8", ""},
               {"", ""},
               {"nl_NL", ""},
               {"esperanto", ""}};
  for (const Case& c : cases) EXPECT_EQ(Texts::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(TextsLocale, TheFirstLocaleVariableSetDecidesAsForTheCLibrary) {
  struct Case {
    // An empty optional leaves the variable unset, which is a different input from one set to an
    // empty string.
    std::optional<const char*> all, messages, lang;
    const char* language;
  } cases[] = {
      {{}, {}, "de_DE.UTF-8", "de"},
      {{}, {}, "pt_BR.UTF-8", "pt-BR"},
      {{}, "it_IT.UTF-8", "de_DE.UTF-8", "it"},
      {"fr_FR.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8", "fr"},
      {"", "", "es_ES.UTF-8", "es"},             // empty counts as not set
      {"C", {}, "de_DE.UTF-8", "en"},            // LC_ALL=C asks for the C locale: English
      {{}, "ja_JP.UTF-8", "de_DE.UTF-8", "en"},  // a language we lack: English, not the next variable
      {{}, {}, {}, "en"},
  };
  // Listed from the strongest variable to the weakest. The same index links a name here to its
  // value in the row and to its kept original.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The originals are copied into strings, because a pointer from getenv may no longer be good
  // after setenv. A variable that was not set stays empty here and is unset again at the end.
  std::optional<std::string> kept[3];
  for (int i = 0; i < 3; ++i)
    if (const char* v = getenv(names[i])) kept[i] = v;
  for (const Case& c : cases) {
    const std::optional<const char*> values[] = {c.all, c.messages, c.lang};
    // Each row sets or unsets all three variables, so nothing carries over from the row before or
    // from the machine running the test.
    for (int i = 0; i < 3; ++i) values[i] ? setenv(names[i], *values[i], 1) : unsetenv(names[i]);
    EXPECT_EQ(Texts::LanguageOfEnvironment(), c.language)
        << (c.all ? *c.all : "-") << " / " << (c.messages ? *c.messages : "-") << " / " << (c.lang ? *c.lang : "-");
  }
  // The check in the loop is an EXPECT, which does not leave the test. An ASSERT there could
  // return early and leave the changed environment to later tests.
  for (int i = 0; i < 3; ++i) kept[i] ? setenv(names[i], kept[i]->c_str(), 1) : unsetenv(names[i]);
}

TEST(TextsFill, EveryPlaceholderIsFilledAndOthersStay) {
  EXPECT_EQ(Texts::Fill("{monster} blocks: tap the {monster} monster", {{"monster", "Ice"}}),
            "Ice blocks: tap the Ice monster");
  EXPECT_EQ(Texts::Fill("Next: {monster} in {wins} wins", {{"monster", "Ice"}, {"wins", "2"}}), "Next: Ice in 2 wins");
  // Scanning the inserted value again would find {a} in it each time and never finish.
  EXPECT_EQ(Texts::Fill("{a}{a}", {{"a", "{a}"}}), "{a}{a}") << "a value is not filled again";
  // A name without a value stays as written, and a value without a place in the text is ignored.
  EXPECT_EQ(Texts::Fill("{unknown} %", {{"monster", "Ice"}}), "{unknown} %");
}

// A small content folder of its own: one table damaged, one missing a key.
TEST(TextsFiles, AMissingKeyReadsEnglishAndABadTableIsRefused) {
  const fs::path root = DataFolder::Path() / "texts-fixture";
  // Clears what an interrupted run may have left, so that only the files written below count.
  fs::remove_all(root);
  fs::create_directories(root / "texts");
  // Each stream is a temporary, closed at the end of its statement, so the files are complete
  // before Texts reads them.
  std::ofstream(root / "texts" / "en.json") << R"({"language": "en", "texts": {"Play": "Play", "Back": "Back"}})";
  std::ofstream(root / "texts" / "de.json") << R"({"language": "de", "texts": {"Play": "Spielen"}})";
  // Three kinds of bad table follow: a text that is a number, a file whose language is not the one
  // in its name, and JSON cut off inside a string. For pt-BR there is no file at all.
  std::ofstream(root / "texts" / "fr.json") << R"({"language": "fr", "texts": {"Play": 3}})";
  std::ofstream(root / "texts" / "it.json") << R"({"language": "es", "texts": {"Play": "Gioca"}})";
  std::ofstream(root / "texts" / "es.json") << R"({"language": "es", "texts": {"Play": "Jug)";
  ContentFolder::SetPath(root);
  Texts::Reset();
  ASSERT_TRUE(Texts::Use("de"));
  EXPECT_EQ(Texts::Get("Play"), "Spielen");
  EXPECT_EQ(Texts::Get("Back"), "Back") << "English stands in for a missing text";
  EXPECT_EQ(Texts::Get("NoSuchKey"), "NoSuchKey");
  for (const char* bad : {"fr", "it", "es", "pt-BR"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Texts::Use(bad));
    EXPECT_EQ(Texts::Language(), "de");
  }
  EXPECT_FALSE(Texts::CheckTables());
  // Resets before the folder goes, so that later tests do not start with the fixture's German in
  // effect.
  Texts::Reset();
  fs::remove_all(root);
}
