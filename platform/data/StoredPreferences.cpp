/*
 * Keeps int, float and string preferences in a map that mirrors one JSON file. The first access
 * through a getter, setter or delete loads the file, and later reads come from memory. Each stored
 * value or actual removal rewrites the whole file through a temporary file and a rename. A file
 * that does not parse into the three supported kinds is set aside and the store starts empty. The
 * free functions at the end forward to the store of the current engine.
 */
#include "platform/data/StoredPreferences.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "platform/data/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// One-shot and shared by every store in the process: the next Write to reach its check clears it.
bool g_failNextWrite = false;
}

void PreferencesStore::FailNextWriteBeforeRename() { g_failNextWrite = true; }

// Reads nothing itself; the next access loads from the new path. An empty path makes File() fall
// back to the default.
void PreferencesStore::SetFile(fs::path file) {
  file_ = std::move(file);
  loaded_ = false;
  values_.clear();
}

const fs::path& PreferencesStore::File() {
  if (file_.empty()) file_ = DataFolder::Path() / "prefs.json";
  return file_;
}

void PreferencesStore::Reload() {
  loaded_ = false;
  values_.clear();
  EnsureLoaded();
}

// Sets loaded_ before reading, so a missing or rejected file counts as loaded and is not tried
// again until Reload or SetFile.
void PreferencesStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  const fs::path& path = File();
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so takes the corrupt path below.
  json doc = json::parse(text.str(), nullptr, false);
  bool ok = doc.is_object();
  // Filled apart from values_, so a file with one unsupported value, such as a bool, null or
  // array, contributes none of its keys.
  std::map<std::string, Value> parsed;
  if (ok) {
    for (auto& [key, v] : doc.items()) {
      if (v.is_number_integer()) parsed[key] = int(v.get<int64_t>());
      else if (v.is_number_float()) parsed[key] = float(v.get<double>());
      else if (v.is_string()) parsed[key] = v.get<std::string>();
      else ok = false;
    }
  }
  if (!ok) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    fs::path backup = path;
    backup += ".corrupt-" + std::to_string(stamp);
    // With a stamp of 1000, the names tried are prefs.json.corrupt-1000, then
    // prefs.json.corrupt-1000-2, then -3.
    for (int n = 2; fs::exists(backup, ec); ++n) {  // an earlier backup of the same second stays
      backup = path;
      backup += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    fs::rename(path, backup, ec);
    if (ec) {
      // Still never lose it: the next write would replace the only copy.
      ec.clear();
      fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
    }
    if (ec)
      Log::Error("Stored preferences file " + path.string() + " is corrupt and could not be kept aside: " + ec.message());
    else
      Log::Warning("Stored preferences file " + path.string() + " is corrupt; kept as " + backup.string() +
                   " and starting from defaults");
    return;
  }
  values_ = std::move(parsed);
}

void PreferencesStore::Write() {
  json doc = json::object();
  for (auto& [key, v] : values_) {
    // The JSON number form carries the type: int 2 is written as 2 and float 2 as 2.0, so each
    // loads back as the kind it was set as. Widening a float to double is exact, so it also
    // returns unchanged.
    if (auto* i = std::get_if<int>(&v)) doc[key] = *i;
    else if (auto* f = std::get_if<float>(&v)) doc[key] = double(*f);
    else doc[key] = std::get<std::string>(v);
  }
  const fs::path& path = File();
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // The temporary file sits beside the target, which keeps the rename within one directory. Until
  // that rename the previous file stays whole.
  fs::path tmp = path;
  tmp += ".tmp";
  std::string text = doc.dump(2);
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f) {
    // The call stands before "&& ok" so that it runs even after an earlier failure; fclose in
    // particular must run to release the handle. The fflush has to precede fsync, which only
    // covers data already handed to the system.
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  // Checked once the temporary file is closed, so the target keeps its old content and the
  // temporary file stays until the next Write truncates it.
  if (g_failNextWrite) {
    g_failNextWrite = false;
    Log::Error("Stored preferences not written: simulated failure before rename");
    return;
  }
  if (ok) fs::rename(tmp, path, ec);
  // A failed write does not roll back values_: getters keep returning the new value while the file
  // holds the old one.
  if (!ok || ec) {
    fs::remove(tmp, ec);
    Log::Error("Stored preferences could not be written to " + path.string());
  }
}

// Types are not converted: a key holding float 3.0 or the string "3" gives the fallback here, just
// as a missing key does. The other getters are equally strict.
int PreferencesStore::GetInt(const std::string& key, int fallback) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

float PreferencesStore::GetFloat(const std::string& key, float fallback) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

// Loading first matters because Write saves the whole map; without it, the keys already in the
// file would be lost. Setting a key again replaces its value and its type.
void PreferencesStore::SetInt(const std::string& key, int value) {
  EnsureLoaded();
  values_[key] = value;
  Write();
}
void PreferencesStore::SetFloat(const std::string& key, float value) {
  // JSON has no NaN or infinity: written, it would read back as a corrupt file and cost every key.
  if (!std::isfinite(value)) {
    Log::Error("Stored preferences: float \"" + key + "\" must be finite; not stored");
    return;
  }
  EnsureLoaded();
  values_[key] = value;
  Write();
}
void PreferencesStore::SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  values_[key] = value;
  Write();
}
bool PreferencesStore::HasKey(const std::string& key) {
  EnsureLoaded();
  return values_.count(key) > 0;
}
void PreferencesStore::DeleteKey(const std::string& key) {
  EnsureLoaded();
  // An absent key leaves the file untouched.
  if (values_.erase(key)) Write();
}
// Leaves a file holding an empty object rather than removing it.
void PreferencesStore::DeleteAll() {
  EnsureLoaded();
  values_.clear();
  Write();
}

namespace StoredPreferences {
// The engine is looked up on every call, so these functions follow whichever one is current and
// hold no state of their own.
int GetInt(const std::string& key, int fallback) { return Engine::Current().prefs().GetInt(key, fallback); }
float GetFloat(const std::string& key, float fallback) { return Engine::Current().prefs().GetFloat(key, fallback); }
std::string GetString(const std::string& key, const std::string& fallback) {
  return Engine::Current().prefs().GetString(key, fallback);
}
void SetInt(const std::string& key, int value) { Engine::Current().prefs().SetInt(key, value); }
void SetFloat(const std::string& key, float value) { Engine::Current().prefs().SetFloat(key, value); }
void SetString(const std::string& key, const std::string& value) { Engine::Current().prefs().SetString(key, value); }
bool HasKey(const std::string& key) { return Engine::Current().prefs().HasKey(key); }
void DeleteKey(const std::string& key) { Engine::Current().prefs().DeleteKey(key); }
void DeleteAll() { Engine::Current().prefs().DeleteAll(); }
}  // namespace StoredPreferences
