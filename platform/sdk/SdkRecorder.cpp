#include "platform/sdk/SdkRecorder.h"

#include <algorithm>
#include <memory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/data/DataFolder.h"
#include "platform/core/FileWriter.h"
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
  if (g_sink) WriteToLog({entry});
  else AppendLater({entry});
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
// What the writer's thread says about the log: its lines go back to the game thread, which
// logs them when the append's outcome is polled.
using Lines = std::vector<std::pair<LogLevel, std::string>>;

// The event log, open for the run; reopened only when the data folder in effect changes. A path
// that cannot be used is said once and not tried again until the data folder changes. Touched
// only by the file writer's thread (the appends and the closes are its tasks, in order).
struct OpenLog {
  std::filesystem::path path, refused;
  int fd = -1;
};

OpenLog& EventLog() {
  // Never destroyed: the writer's last tasks run while the process's statics go (the writer
  // drains at exit), and the file closes with the process.
  static OpenLog* log = new OpenLog;
  return *log;
}

void CloseOpenLog(bool forgetRefused) {
  OpenLog& log = EventLog();
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  log.path.clear();
  if (forgetRefused) log.refused.clear();
}

// A record cut short (a full disk, a kill mid-write) would glue the next record onto it: the
// torn tail after the last newline is cut off.
void RepairTornTail(int fd, const std::filesystem::path& path, Lines& said) {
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
    said.emplace_back(LogLevel::Warning, "The analytics event log " + path.string() + " ended in a torn record; " +
                                             std::to_string(end - keep) + " bytes cut off");
}

// `quiet`: the data folder cannot be used, which the run has said already.
int LogFile(const std::filesystem::path& path, bool quiet, Lines& said) {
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
  // Without blocking: a pipe in the log's place must never hold the writer up.
  log.fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat st {};
  const bool regular = log.fd >= 0 && ::fstat(log.fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!regular) {
    if (!quiet)
      said.emplace_back(LogLevel::Error, "Cannot write the analytics event log " + path.string() + ": " +
                                             (log.fd >= 0 ? std::string("not a regular file") : std::strerror(errno)) +
                                             "; events are not logged");
    if (log.fd >= 0) ::close(log.fd);
    log.fd = -1;
    log.path.clear();
    log.refused = path;
    return -1;
  }
  RepairTornTail(log.fd, path, said);
  return log.fd;
}

// The log is kept to about this size: past it the file becomes events.1.jsonl (one older file)
// and a new one starts.
constexpr off_t kEventLogBytes = 512 * 1024;

void Rotate(const std::filesystem::path& path, Lines& said) {
  CloseOpenLog(false);
  std::filesystem::path older = path;
  older.replace_extension(".1.jsonl");
  std::error_code ec;
  std::filesystem::rename(path, older, ec);
  if (ec)
    said.emplace_back(LogLevel::Warning,
                      "The analytics event log " + path.string() + " could not be rotated: " + ec.message());
}

std::string LinesOf(const std::vector<SdkEntry>& entries) {
  std::string text;
  for (const auto& e : entries)
    text += e.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  return text;
}

SdkRecorder::LogDisk& Disk() {
  static SdkRecorder::LogDisk* disk = new SdkRecorder::LogDisk;  // read by the writer's last tasks at exit
  return *disk;
}

// On the writer's thread: the entries' lines appended to the log in one write of whole lines.
Lines Append(const std::filesystem::path& path, bool quiet, const std::vector<SdkEntry>& entries) {
  Lines said;
  if (const SdkRecorder::LogDisk& disk = Disk()) {
    disk(path, LinesOf(entries));
    return said;
  }
  int fd = LogFile(path, quiet, said);
  if (fd < 0) return said;
  const std::string text = LinesOf(entries);
  struct stat st {};
  off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  if (before > 0 && before + off_t(text.size()) > kEventLogBytes) {
    Rotate(path, said);
    if ((fd = LogFile(path, quiet, said)) < 0) return said;
    before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  }
  // One write of whole lines; if it ends short, the file is cut back to where it was, so a
  // record is there whole or not at all.
  const ssize_t n = ::write(fd, text.data(), text.size());
  if (n == ssize_t(text.size())) return said;
  const std::string why = n < 0 ? std::strerror(errno) : "short write";
  if (n > 0 && before >= 0 && ::ftruncate(fd, before) != 0) {
    said.emplace_back(LogLevel::Error, "Cannot write the analytics event log " + path.string() + ": " + why +
                                           "; a torn record is left (" + std::strerror(errno) + ")");
    return said;
  }
  said.emplace_back(LogLevel::Error, "Cannot write the analytics event log " + path.string() + ": " + why);
  return said;
}

// The log's place, resolved once for each data folder in effect (DataFolder::Generation), so
// an event costs the game thread no look at the file system.
// Shared with the appends on their way, so that handing one over copies no path.
struct Target {
  uint64_t generation = 0;  // none has this number
  std::filesystem::path path;
  bool quiet = false;
};
const std::shared_ptr<const Target>& LogTarget() {
  static std::shared_ptr<const Target>* target = new std::shared_ptr<const Target>(std::make_shared<Target>());
  const uint64_t generation = DataFolder::Generation();
  if ((*target)->generation != generation) {
    auto made = std::make_shared<Target>();
    made->path = SdkRecorder::EventLogPath();
    made->quiet = !DataFolder::Usable();
    made->generation = generation;
    *target = std::move(made);
  }
  return *target;
}

void Say(const FileWriter::Outcome& outcome) {
  for (const auto& [level, text] : outcome.lines) Log::Write(level, text);
}
}  // namespace

void SdkRecorder::SetEventLogSink(LogSink sink) { g_sink = sink; }

void SdkRecorder::SetLogDisk(LogDisk disk) { Disk() = std::move(disk); }

void SdkRecorder::WriteToLog(const std::vector<SdkEntry>& entries) {
  if (entries.empty()) return;
  if (g_sink) {
    g_sink(LinesOf(entries));
    return;
  }
  AppendLater(std::vector<SdkEntry>(entries));
}

void SdkRecorder::WriteToLog(std::vector<SdkEntry>&& entries) {
  if (entries.empty()) return;
  if (g_sink) {
    g_sink(LinesOf(entries));
    return;
  }
  AppendLater(std::move(entries));
}

void SdkRecorder::AppendLater(std::vector<SdkEntry> entries) {
  // The lines are made, and written, on the file writer's thread: the game thread hands over
  // the entries. Their order is the order of the calls (the writer's tasks run in order).
  FileWriter::Shared().Run(
      [target = LogTarget(), entries = std::move(entries)] {
        FileWriter::Outcome outcome;
        outcome.lines = Append(target->path, target->quiet, entries);
        outcome.written = true;
        return outcome;
      },
      Say);
}

void SdkRecorder::FlushLog() { FileWriter::Shared().Drain(); }

void SdkRecorder::CloseLog() {
  FileWriter::Shared().Run([] {
    CloseOpenLog(true);
    return FileWriter::Outcome{};
  });
}
