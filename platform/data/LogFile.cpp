#include "platform/data/LogFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace fs = std::filesystem;

namespace {
struct LogFileState {
  std::FILE* file = nullptr;
  int sink = 0;
  fs::path path;
  std::chrono::steady_clock::time_point start;
};
LogFileState& State() {
  static LogFileState state;
  return state;
}
fs::path RunFile(const fs::path& logs, int run) {
  return logs / (run == 0 ? std::string("monster-race.log") : "monster-race." + std::to_string(run) + ".log");
}
}  // namespace

bool LogFile::Open(const fs::path& folder, int keep) {
  Close();
  LogFileState& s = State();
  const fs::path logs = folder / "logs";
  std::error_code ec;
  fs::create_directories(logs, ec);
  keep = std::max(keep, 1);
  fs::remove(RunFile(logs, keep - 1), ec);
  for (int run = keep - 2; run >= 0; --run)
    if (fs::exists(RunFile(logs, run), ec)) fs::rename(RunFile(logs, run), RunFile(logs, run + 1), ec);
  s.path = RunFile(logs, 0);
  s.file = std::fopen(s.path.c_str(), "w");
  if (!s.file) {
    Log::Warning("LogFile: " + s.path.string() + " cannot be written; the log goes to the terminal only");
    s.path.clear();
    return false;
  }
  s.start = std::chrono::steady_clock::now();
  s.sink = Log::AddSink([](const LogLine& line) {
    LogFileState& st = State();
    if (!st.file) return;
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - st.start).count();
    if (line.context)
      std::fprintf(st.file, "%9.3f [%s] %s (%s)\n", t, Log::LevelName(line.level), line.text.c_str(),
                   line.context->Name().c_str());
    else
      std::fprintf(st.file, "%9.3f [%s] %s\n", t, Log::LevelName(line.level), line.text.c_str());
    // Line by line, so a crash keeps what led to it.
    std::fflush(st.file);
  });
  return true;
}

void LogFile::Close() {
  LogFileState& s = State();
  if (s.sink) Log::RemoveSink(s.sink);
  if (s.file) std::fclose(s.file);
  s = LogFileState{};
}

fs::path LogFile::Path() { return State().path; }
