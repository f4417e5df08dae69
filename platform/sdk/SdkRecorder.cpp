#include "platform/sdk/SdkRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/data/DataFolder.h"
#include "platform/core/Log.h"

namespace {
std::vector<SdkEntry>& Store() {
  static std::vector<SdkEntry> entries;
  return entries;
}
SdkRecorder::LogSink g_sink = nullptr;
size_t g_kept = SdkRecorder::kKeptEntries;
size_t g_observed = 0;

// Drops the oldest entries beyond `kept`.
void Trim(std::vector<SdkEntry>& store, size_t kept) {
  if (store.size() > kept) store.erase(store.begin(), store.begin() + long(store.size() - kept));
}
}  // namespace

nlohmann::ordered_json SdkEntry::ToJson() const {
  nlohmann::ordered_json line;
  line["sdk"] = sdk;
  line["op"] = operation;
  line["payload"] = payload;
  if (suppressed) line["suppressed"] = true;
  return line;
}

const std::vector<SdkEntry>& SdkRecorder::Entries() { return Store(); }

size_t SdkRecorder::ObservedCount() { return g_observed; }

void SdkRecorder::SetKeptEntries(size_t kept) {
  g_kept = kept > 0 ? kept : 1;
  std::vector<SdkEntry>& store = Store();
  if (store.size() >= 2 * g_kept) Trim(store, g_kept);
  if (store.capacity() > 2 * g_kept) {  // a smaller bound gives the room back
    store.shrink_to_fit();
    store.reserve(2 * g_kept);
  }
}

size_t SdkRecorder::KeptEntries() { return g_kept; }

std::vector<SdkEntry> SdkRecorder::EntriesOf(std::string_view sdk) {
  std::vector<SdkEntry> out;
  for (const auto& e : Store())
    if (e.sdk == sdk) out.push_back(e);
  return out;
}

std::vector<std::string> SdkRecorder::Calls() {
  std::vector<std::string> out;
  out.reserve(Store().size());
  for (const auto& e : Store()) out.push_back(e.sdk + "." + e.operation);
  return out;
}

void SdkRecorder::Clear() {
  Store().clear();
  g_observed = 0;
}

void SdkRecorder::Record(SdkEntry entry) {
  WriteToLog({entry});
  Observe(std::move(entry));
}

void SdkRecorder::Observe(SdkEntry entry) {
  std::vector<SdkEntry>& store = Store();
  // Bounded: the oldest half goes once twice the kept number is reached (amortised, and a
  // normal run's memory stays flat).
  if (store.size() >= 2 * g_kept) Trim(store, g_kept - 1);
  // Grown by hand so that the storage never passes the bound's twice.
  if (store.size() == store.capacity()) store.reserve(std::min(2 * g_kept, std::max<size_t>(8, 2 * store.capacity())));
  store.push_back(std::move(entry));
  ++g_observed;
}

std::filesystem::path SdkRecorder::EventLogPath() { return DataFolder::Path() / "analytics" / "events.jsonl"; }

namespace {
// The event log, open for the run; reopened only when the data folder in effect changes. A path
// that cannot be used is said once and not tried again until the data folder changes.
struct OpenLog {
  std::filesystem::path path, refused;
  int fd = -1;
  ~OpenLog() {
    if (fd >= 0) ::close(fd);
  }
};

OpenLog& EventLog() {
  static OpenLog log;
  return log;
}

// A record cut short (a full disk, a kill mid-write) would glue the next record onto it: the
// torn tail after the last newline is cut off.
void RepairTornTail(int fd, const std::filesystem::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return;
  off_t end = st.st_size;
  char last = 0;
  if (::pread(fd, &last, 1, end - 1) != 1 || last == '\n') return;
  off_t keep = 0;
  char buffer[4096];
  for (off_t at = end; at > 0 && keep == 0;) {
    const off_t from = at > off_t(sizeof buffer) ? at - off_t(sizeof buffer) : 0;
    const ssize_t n = ::pread(fd, buffer, size_t(at - from), from);
    if (n <= 0) return;
    for (ssize_t i = n - 1; i >= 0; --i)
      if (buffer[i] == '\n') {
        keep = from + i + 1;
        break;
      }
    at = from;
  }
  if (::ftruncate(fd, keep) == 0)
    Log::Warning("The analytics event log " + path.string() + " ended in a torn record; " + std::to_string(end - keep) +
                 " bytes cut off");
}

int LogFile(const std::filesystem::path& path) {
  OpenLog& log = EventLog();
  if (log.fd >= 0 && log.path == path) {
    struct stat st {};
    if (::fstat(log.fd, &st) == 0 && st.st_nlink > 0) return log.fd;  // not deleted under us
  }
  if (log.refused == path) return -1;
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  log.path = path;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Without blocking: a pipe in the log's place must never hold the game up.
  log.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat st {};
  const bool regular = log.fd >= 0 && ::fstat(log.fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular) {
    if (DataFolder::Usable() || path.parent_path().parent_path() != DataFolder::Path())
      Log::Error("Cannot write the analytics event log " + path.string() + ": " +
                 (log.fd >= 0 ? std::string("not a regular file") : std::strerror(errno)) + "; events are not logged");
    if (log.fd >= 0) ::close(log.fd);
    log.fd = -1;
    log.path.clear();
    log.refused = path;
    return -1;
  }
  RepairTornTail(log.fd, path);
  return log.fd;
}

// The log is kept to about this size: past it the file becomes events.1.jsonl (one older file)
// and a new one starts.
constexpr off_t kEventLogBytes = 512 * 1024;

void Rotate(const std::filesystem::path& path) {
  OpenLog& log = EventLog();
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  log.path.clear();
  std::filesystem::path older = path;
  older.replace_extension(".1.jsonl");
  std::error_code ec;
  std::filesystem::rename(path, older, ec);
  if (ec) Log::Warning("The analytics event log " + path.string() + " could not be rotated: " + ec.message());
}
}  // namespace

void SdkRecorder::SetEventLogSink(LogSink sink) { g_sink = sink; }

void SdkRecorder::WriteToLog(const std::vector<SdkEntry>& entries) {
  if (entries.empty()) return;
  if (g_sink) {
    std::string text;
    for (const auto& e : entries)
      text += e.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    g_sink(text);
    return;
  }
  const std::filesystem::path path = EventLogPath();
  int fd = LogFile(path);
  if (fd < 0) return;
  std::string text;
  for (const auto& e : entries)
    text += e.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  struct stat st {};
  off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  if (before > 0 && before + off_t(text.size()) > kEventLogBytes) {
    Rotate(path);
    if ((fd = LogFile(path)) < 0) return;
    before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  }
  // One write of whole lines; if it ends short, the file is cut back to where it was, so a
  // record is there whole or not at all.
  const ssize_t n = ::write(fd, text.data(), text.size());
  if (n == ssize_t(text.size())) return;
  const std::string why = n < 0 ? std::strerror(errno) : "short write";
  if (n > 0 && before >= 0 && ::ftruncate(fd, before) != 0) {
    Log::Error("Cannot write the analytics event log " + path.string() + ": " + why + "; a torn record is left (" +
               std::strerror(errno) + ")");
    return;
  }
  Log::Error("Cannot write the analytics event log " + path.string() + ": " + why);
}

void SdkRecorder::CloseLog() {
  OpenLog& log = EventLog();
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  log.path.clear();
  log.refused.clear();
}
