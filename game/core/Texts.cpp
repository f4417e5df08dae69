/*
 * Resolves text keys through per-language JSON tables that are loaded on demand and kept in one
 * process-wide State. Get and Localize go through Find, which tries the current language and then
 * English; TableOf reads a table the first time it is asked for. Use loads the table before Switch
 * changes the language, raises the version and calls the listeners. The state has no lock, so all
 * calls belong on one thread.
 */
#include "game/core/Texts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/data/DataFolder.h"
#include "platform/data/ValueIO.h"

namespace Texts {
namespace {
constexpr std::array<std::string_view, 6> kLanguages = {"en", "es", "fr", "de", "it", "pt-BR"};
// A table is at most a few KB; anything far bigger is no table of ours.
constexpr std::uintmax_t kMaxTableBytes = 1 << 20;

// A failed load leaves read true, ok false and both containers empty, so lookups simply miss and
// the file is not tried again until Reset.
struct LanguageTable {
  bool read = false;
  bool ok = false;
  std::vector<std::pair<std::string, std::string>> texts;  // in the file's order
  std::map<std::string, std::string, std::less<>> byKey;
};

struct State {
  std::string language = "en";
  uint32_t version = 0;
  std::map<std::string, LanguageTable, std::less<>> tables;
  std::set<std::string, std::less<>> warned;
  std::map<int, std::function<void()>> listeners;
  // Starts at 1 because TextsListener uses 0 for "not listening".
  int nextListener = 1;
};

State& S() {
  static State state;
  return state;
}

std::string ReadTable(std::string_view code, LanguageTable& table) {
  const std::filesystem::path file = ContentFolder::Path() / "texts" / (std::string(code) + ".json");
  const std::string name = file.string();
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // The error_code overload reports a missing file here instead of throwing.
  if (ec) return name + ": cannot be read (" + ec.message() + ")";
  if (size > kMaxTableBytes) return name + ": larger than 1 MiB";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) return name + ": cannot be read";
  nlohmann::json doc;
  std::string error;
  if (!ParseJson(text.str(), name, doc, error)) return error;
  if (!doc.is_object() || !doc.contains("texts") || !doc["texts"].is_object())
    return name + ": needs an object \"texts\" of key: text";
  if (!doc.contains("language") || doc["language"] != code)
    return name + ": \"language\" must be \"" + std::string(code) + "\"";
  for (const auto& [key, value] : doc["texts"].items()) {
    // Returning here leaves the entries added so far in the table; TableOf clears them on any
    // error.
    if (!value.is_string()) return name + ": /texts/" + key + ": the text must be a string";
    table.texts.emplace_back(key, value.get<std::string>());
    table.byKey[key] = value.get<std::string>();
  }
  return "";
}

// The map's nodes do not move when other languages are added, so the returned reference, and the
// pointers Lookup takes from it, hold until Reset clears the tables.
const LanguageTable& TableOf(std::string_view code) {
  LanguageTable& table = S().tables[std::string(code)];
  if (!table.read) {
    // Set before the read, so a bad file logs its error once and not at every lookup.
    table.read = true;
    const std::string error = ReadTable(code, table);
    table.ok = error.empty();
    if (!table.ok) {
      table.texts.clear();
      table.byKey.clear();
      Log::Error(error);
    }
  }
  return table;
}

void Switch(std::string_view code) {
  if (S().language == code) return;
  S().language = std::string(code);
  // Language and version both change before any listener runs, so a listener that calls Get
  // already receives the new texts.
  ++S().version;
  // A copy: a listener may come or go while the others are told.
  const auto listeners = S().listeners;
  // The id is looked up again in the live map, so a listener removed by an earlier one in this
  // pass is skipped; one added during the pass is not in the copy and waits for the next change.
  for (const auto& [id, changed] : listeners)
    if (S().listeners.count(id)) changed();
}

const std::string* Lookup(std::string_view code, std::string_view key) {
  const LanguageTable& table = TableOf(code);
  auto it = table.byKey.find(key);
  return it == table.byKey.end() ? nullptr : &it->second;
}

// The key's text in the language in effect, else in English; null when neither has it.
const std::string* Find(std::string_view key) {
  const std::string* text = Lookup(S().language, key);
  // Skipped when English is already in effect, as the same table would only miss again.
  if (!text && S().language != "en") text = Lookup("en", key);
  return text;
}
}  // namespace

std::span<const std::string_view> Languages() { return kLanguages; }

bool IsLanguage(std::string_view code) {
  return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

std::string LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or a browser's language[-region].
  const size_t end = locale.find_first_of("_-.@");
  // "pt_BR.UTF-8" is cut at the underscore to "pt". Without a separator, end is npos and substr
  // keeps the whole name, so "C" goes on as it is and ends as "".
  std::string language(locale.substr(0, end));
  // The cast matters: tolower is undefined for a negative char other than EOF.
  for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (language == "pt") return "pt-BR";
  if (language == "en" || language == "es" || language == "fr" || language == "de" || language == "it") return language;
  return "";
}

std::string LanguageOfEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const std::string language = LanguageOfLocale(value);
    // The first variable with a value ends the search even if it names no interface language:
    // LC_ALL=ja_JP with LANG=de_DE gives "en", not "de".
    return language.empty() ? "en" : language;
  }
  return "en";
}

bool Use(std::string_view code) {
  if (!IsLanguage(code)) {
    Log::Error("Texts: no interface language \"" + std::string(code) + "\"");
    return false;
  }
  if (!TableOf(code).ok) return false;
  Switch(code);
  return true;
}

int Listen(std::function<void()> changed) {
  const int id = S().nextListener++;
  S().listeners.emplace(id, std::move(changed));
  return id;
}

void Unlisten(int listener) { S().listeners.erase(listener); }

const std::string& Language() { return S().language; }
uint32_t Version() { return S().version; }

std::string Fill(std::string text, Args args) {
  for (const auto& [name, value] : args) {
    const std::string mark = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value, so a value that contains its own mark cannot
    // loop for ever. Arguments are filled in turn, so a later one also replaces its mark inside a
    // value inserted earlier.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, mark.size(), value);
  }
  return text;
}

std::string Get(std::string_view key, Args args) {
  const std::string* text = Find(key);
  if (!text) {
    // The insertion succeeds only for a key's first miss, which limits the warning to one per key
    // until Reset.
    if (S().warned.emplace(key).second) Log::Warning("Texts: no text for \"" + std::string(key) + "\"");
    return Fill(std::string(key), args);
  }
  return Fill(*text, args);
}

// Unlike Get, a miss gives no warning, because plain text is a normal input here.
std::string Localize(std::string_view keyOrText, Args args) {
  const std::string* text = Find(keyOrText);
  return Fill(text ? *text : std::string(keyOrText), args);
}

std::string Ordinal(int n) {
  const std::string number = std::to_string(n);
  if (S().language == "en") {
    const int tens = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" whatever the hundreds: 112 gives tens 12 and "112th", while 22 goes
    // on to the last digit and becomes "22nd".
    if (tens < 11 || tens > 13) {
      if (n % 10 == 1) suffix = "st";
      else if (n % 10 == 2) suffix = "nd";
      else if (n % 10 == 3) suffix = "rd";
    }
    return number + suffix;
  }
  // French says "1er" and "2e"; the others write one form for every place.
  return Get(n == 1 ? "Ordinal1" : "Ordinal", {{"n", number}});
}

std::string MonsterName(MonsterType type) {
  const char* name = DescribeEnum(static_cast<MonsterType*>(nullptr))->NameOf(int32_t(type));
  // A value without a name in the enum's list is shown as its number; Fire looks up
  // "Monster.Fire".
  return name ? Get("Monster." + std::string(name)) : std::to_string(int32_t(type));
}

bool CheckTables() {
  for (std::string_view code : kLanguages)
    if (!TableOf(code).ok) return false;
  return true;
}

std::span<const std::pair<std::string, std::string>> Table(std::string_view code) { return TableOf(code).texts; }

void Reset() {
  // The tables go first, so listeners called by Switch read them afresh. Listeners stay
  // registered, and they are called only if the language was not already English.
  S().tables.clear();
  S().warned.clear();
  Switch("en");
}
}  // namespace Texts

void TextsListener::Start(std::function<void()> changed) {
  // Drops any earlier registration, so one TextsListener never holds two.
  Stop();
  m_Id = Texts::Listen(std::move(changed));
}

void TextsListener::Stop() {
  if (m_Id) Texts::Unlisten(m_Id);
  // Zeroing the id makes a second Stop, or the destructor after Stop, do nothing.
  m_Id = 0;
}
