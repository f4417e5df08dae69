#include "platform/prefs/StoredPreferences.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/data/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/FileWriter.h"
#include "platform/core/Log.h"
#include "platform/data/ValueIO.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
bool g_failNextWrite = false;
}

void PreferencesStore::FailNextWriteBeforeRename() { g_failNextWrite = true; }

PreferencesStore::~PreferencesStore() {
  if (!file_.empty()) FileWriter::Shared().WaitFor(file_);
}

void PreferencesStore::OnFrameStart() {
  FileWriter& writer = FileWriter::Shared();
  writer.NextBatch();
  writer.Poll();
}

bool PreferencesStore::saved() {
  Flush();
  return status_->saved && !readOnly_;
}

void PreferencesStore::Flush() {
  if (!file_.empty()) FileWriter::Shared().WaitFor(file_);
}

void PreferencesStore::SetFile(fs::path file) {
  file_ = std::move(file);
  loaded_ = false;
  values_.clear();
  fileNumbers_.clear();
}

const fs::path& PreferencesStore::File() {
  if (file_.empty()) file_ = DataFolder::Path() / "prefs.json";
  return file_;
}

void PreferencesStore::Reload() {
  loaded_ = false;
  values_.clear();
  fileNumbers_.clear();
  EnsureLoaded();
}

namespace {
std::string ErrnoText() { return std::strerror(errno); }

// Keeps a file the store cannot use beside it (never lost: the next write would replace it).
void KeepAside(const fs::path& path, const std::string& why) {
  std::error_code ec;
  auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path backup = path;
  backup += ".corrupt-" + std::to_string(stamp);
  for (int n = 2; fs::exists(backup, ec); ++n) {  // an earlier backup of the same second stays
    backup = path;
    backup += ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
  }
  fs::rename(path, backup, ec);
  if (ec) {
    ec.clear();
    fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
  }
  if (ec)
    Log::Error("Stored preferences file " + path.string() + " " + why +
               " and could not be kept aside: " + ec.message());
  else
    Log::Warning("Stored preferences file " + path.string() + " " + why + "; kept as " + backup.string() +
                 " and starting from defaults");
}
}  // namespace

namespace {
// The temporary files of writes that a kill interrupted: <file>.tmp-<pid>-<n> of a process that
// is gone. A live writer's (another store of this process) is left alone.
void RemoveStaleTemporaries(const fs::path& path) {
  std::error_code ec;
  const std::string prefix = path.filename().string() + ".tmp-";
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 ||
        rest.find_first_not_of("0123456789-") != std::string::npos)
      continue;
    const long pid = std::stol(rest.substr(0, dash));
    if (pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
      std::error_code removed;
      fs::remove(it->path(), removed);
    }
  }
}
}  // namespace

void PreferencesStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  readOnly_ = false;
  const fs::path& path = File();
  std::error_code ec;
  FileWriter::Shared().WaitFor(path);  // another store of this process may be writing it
  RemoveStaleTemporaries(path);
  if (!fs::exists(path, ec)) return;
  // Not corrupt, only out of reach (permissions, a folder, a pipe or a device in its place):
  // left as it is, and nothing this run writes over it. Opened without blocking, so a pipe
  // never holds the game up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  std::string unreadable;
  if (fd < 0) unreadable = ErrnoText();
  else if (::fstat(fd, &st) != 0) unreadable = ErrnoText();
  else if (S_ISDIR(st.st_mode)) unreadable = std::strerror(EISDIR);
  else if (!S_ISREG(st.st_mode)) unreadable = "not a regular file (a pipe or a device)";
  FILE* f = unreadable.empty() ? ::fdopen(fd, "rb") : nullptr;
  if (!f) {
    if (unreadable.empty()) unreadable = ErrnoText();
    if (fd >= 0) ::close(fd);
    readOnly_ = true;
    Log::Error("Stored preferences file " + path.string() + " cannot be read: " + unreadable +
               "; left as it is, and this run stores nothing");
    return;
  }
  std::string text;
  char buffer[65536];
  bool tooLarge = false;
  while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) {
    text.append(buffer, n);
    if (text.size() > kMaxFileBytes) {
      tooLarge = true;
      break;
    }
  }
  const bool readError = std::ferror(f) != 0;
  const std::string readWhy = readError ? ErrnoText() : "";
  std::fclose(f);
  if (readError) {
    readOnly_ = true;
    Log::Error("Stored preferences file " + path.string() + " cannot be read: " + readWhy +
               "; left as it is, and this run stores nothing");
    return;
  }
  if (tooLarge) {
    const auto size = fs::file_size(path, ec);
    KeepAside(path, "is " + (ec ? std::string("more than ") + std::to_string(kMaxFileBytes) : std::to_string(size)) +
                        " bytes, above the limit of " + std::to_string(kMaxFileBytes) + " bytes");
    return;
  }
  json doc;
  std::string parseError;
  bool ok = ParseJson(text, path.string(), doc, parseError) && doc.is_object();
  std::map<std::string, Value> parsed;
  std::map<std::string, FileNumber> numbers;
  if (ok) {
    for (auto& [key, v] : doc.items()) {
      if (v.is_number_integer()) {
        // Beyond int range (or float range below) the value cannot be kept as it is: refused
        // with a warning, every other key kept.
        const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                                                 : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
        if (fits) parsed[key] = int(v.get<int64_t>());
        else
          Log::Warning("Stored preferences: \"" + key + "\" is " + v.dump() +
                       ", beyond the range of an integer; ignored");
      } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::fabs(d) <= double(std::numeric_limits<float>::max())) parsed[key] = float(d);
        else
          Log::Warning("Stored preferences: \"" + key + "\" is " + v.dump() + ", beyond the range of a float; ignored");
        const bool integral = d == std::trunc(d) && d >= double(INT32_MIN) && d <= double(INT32_MAX);
        numbers[key] = {d, integral, integral ? int(d) : 0};
      } else if (v.is_string()) {
        parsed[key] = v.get<std::string>();
      } else {
        ok = false;
      }
    }
  }
  if (!ok) {
    KeepAside(path, "is corrupt");
    return;
  }
  values_ = std::move(parsed);
  fileNumbers_ = std::move(numbers);
}

namespace {
// The reason a snapshot's text could not be made; its write leaves the old file as it is.
constexpr const char* kNotText = "not a text: ";
}  // namespace

void PreferencesStore::Write() {
  if (readOnly_) return;  // the file that could not be read stays as it is
  // The snapshot is the values; their text is made on the writer's thread (a level end stores
  // the counter and pays for no text on the frame). A newer write of the same frame replaces it.
  std::vector<std::pair<std::string, Value>> values(values_.begin(), values_.end());
  std::vector<std::pair<std::string, double>> stored;
  for (const auto& [key, number] : fileNumbers_) stored.emplace_back(key, number.stored);
  const fs::path& path = File();
  // Unique per process and write, so two writers never rename each other's half-written file.
  static unsigned long sequence = 0;
  FileWriter::Job job;
  job.target = path;
  job.temporary = path;
  job.temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence);
  job.make = [values = std::move(values), stored = std::move(stored)](std::string& bytes, std::string& why) {
    json doc = json::object();
    for (const auto& entry : values) {
      const std::string& key = entry.first;
      const Value& v = entry.second;
      if (auto* i = std::get_if<int>(&v)) doc[key] = *i;
      else if (auto* f = std::get_if<float>(&v)) {
        const auto kept = std::find_if(stored.begin(), stored.end(), [&](const auto& s) { return s.first == key; });
        doc[key] = kept != stored.end() ? kept->second : double(*f);
      } else doc[key] = std::get<std::string>(v);
    }
    try {
      bytes = doc.dump(2);
      return true;
    } catch (const json::exception& e) {  // a text that is not UTF-8: the old file stays
      why = std::string(kNotText) + e.what();
      return false;
    }
  };
  job.failBeforeRename = std::exchange(g_failNextWrite, false);
  FileWriter& writer = FileWriter::Shared();
  writer.Poll();  // earlier failures are said before this write's
  // The done call names the file through a shared copy: a path is costly to copy at each change.
  if (!donePath_ || donePath_->native() != path.native()) donePath_ = std::make_shared<const fs::path>(path);
  writer.Write(std::move(job), [status = status_, shared = donePath_](const FileWriter::Outcome& outcome) {
    const fs::path& path = *shared;
    if (outcome.superseded) return;
    if (!outcome.written && outcome.why.rfind(kNotText, 0) == 0) {
      Log::Error("Stored preferences not written to " + path.string() + ": " +
                 outcome.why.substr(std::strlen(kNotText)));
      return;
    }
    if (outcome.written) {
      status->lastError.clear();
      status->saved = true;
      return;
    }
    if (outcome.why == "simulated failure before rename") {
      Log::Error("Stored preferences not written: simulated failure before rename");
      return;
    }
    // Said once, not at every change; a data folder that cannot be made has said it already.
    const std::string error = "Stored preferences could not be written to " + path.string() + ": " + outcome.why;
    const bool inUnusableFolder = path.parent_path() == DataFolder::Path() && !DataFolder::Usable();
    if (error != status->lastError && !inUnusableFolder) Log::Error(error);
    status->lastError = error;
    status->saved = false;
  });
}

int PreferencesStore::GetInt(const std::string& key, int fallback) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  auto number = fileNumbers_.find(key);
  const bool whole = number != fileNumbers_.end() && number->second.integral;
  if (warnedKinds_.insert(key).second) {
    std::string shown =
        number != fileNumbers_.end() ? json(number->second.stored).dump()
        : std::holds_alternative<float>(it->second)
            ? json(double(std::get<float>(it->second))).dump()
            : json(std::get<std::string>(it->second)).dump(-1, ' ', false, json::error_handler_t::replace);
    if (whole)
      Log::Warning("Stored preferences: \"" + key + "\" is " + shown + ", a number with an integral value; read as " +
                   std::to_string(number->second.value));
    else
      Log::Warning("Stored preferences: \"" + key + "\" is " + shown + ", not an integer; using " +
                   std::to_string(fallback));
  }
  return whole ? number->second.value : fallback;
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

void PreferencesStore::SetInt(const std::string& key, int value) {
  EnsureLoaded();
  fileNumbers_.erase(key);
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
  fileNumbers_.erase(key);
  values_[key] = value;
  Write();
}
void PreferencesStore::SetString(const std::string& key, const std::string& value) {
  try {
    (void)json(value).dump();
  } catch (const json::exception&) {  // kept, it would make every later write fail
    Log::Error("Stored preferences: text \"" + key + "\" is not UTF-8; not stored");
    return;
  }
  EnsureLoaded();
  fileNumbers_.erase(key);
  values_[key] = value;
  Write();
}
bool PreferencesStore::HasKey(const std::string& key) {
  EnsureLoaded();
  return values_.count(key) > 0;
}
void PreferencesStore::DeleteKey(const std::string& key) {
  EnsureLoaded();
  fileNumbers_.erase(key);
  if (values_.erase(key)) Write();
}
void PreferencesStore::DeleteAll() {
  EnsureLoaded();
  values_.clear();
  fileNumbers_.clear();
  Write();
}

namespace StoredPreferences {
int GetInt(const std::string& key, int fallback) {
  return Engine::Current().Get<PreferencesStore>().GetInt(key, fallback);
}
float GetFloat(const std::string& key, float fallback) {
  return Engine::Current().Get<PreferencesStore>().GetFloat(key, fallback);
}
std::string GetString(const std::string& key, const std::string& fallback) {
  return Engine::Current().Get<PreferencesStore>().GetString(key, fallback);
}
void SetInt(const std::string& key, int value) { Engine::Current().Get<PreferencesStore>().SetInt(key, value); }
void SetFloat(const std::string& key, float value) { Engine::Current().Get<PreferencesStore>().SetFloat(key, value); }
void SetString(const std::string& key, const std::string& value) {
  Engine::Current().Get<PreferencesStore>().SetString(key, value);
}
bool HasKey(const std::string& key) { return Engine::Current().Get<PreferencesStore>().HasKey(key); }
void DeleteKey(const std::string& key) { Engine::Current().Get<PreferencesStore>().DeleteKey(key); }
void DeleteAll() { Engine::Current().Get<PreferencesStore>().DeleteAll(); }
}  // namespace StoredPreferences
