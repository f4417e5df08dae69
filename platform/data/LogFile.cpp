/*
 * Receives log lines through Log sinks, stamps them with the seconds since the start and sends
 * them to memory or to a file. One static state is shared by all calls: Hold collects lines, Open
 * shifts the older run files, writes the collected lines and then follows the log live, and Close
 * removes the sinks and resets the state.
 */
#include "platform/data/LogFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Object.h"

namespace fs = std::filesystem;

namespace {
struct LogFileState {
  std::FILE* file = nullptr;
  int sink = 0;
  fs::path path;
  std::chrono::steady_clock::time_point start;
  int holdSink = 0;
  std::deque<std::string> held;  // formatted lines written before the file opened
  size_t dropped = 0;            // held lines let go to stay within kHeldLines
};
LogFileState& State() {
  static LogFileState state;
  return state;
}
// At 12.3456 seconds the line starts with "   12.346 [". The context's name is copied in now, so a
// held line does not depend on the object living on.
std::string Format(const LogLine& line) {
  const LogFileState& s = State();
  const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%9.3f", t);
  std::string out = std::string(stamp) + " [" + Log::LevelName(line.level) + "] " + line.text;
  if (line.context) out += " (" + line.context->Name() + ")";
  return out += '\n';
}
fs::path RunFile(const fs::path& logs, int run) {
  return logs / (run == 0 ? std::string("monster-race.log") : "monster-race." + std::to_string(run) + ".log");
}
}  // namespace

void LogFile::Hold() {
  Close();
  LogFileState& s = State();
  s.start = std::chrono::steady_clock::now();
  s.holdSink = Log::AddSink([](const LogLine& line) {
    LogFileState& st = State();
    st.held.push_back(Format(line));
    if (st.held.size() > kHeldLines) st.held.pop_front(), ++st.dropped;
  });
}

bool LogFile::Open(const fs::path& folder, int keep) {
  LogFileState& s = State();
  // Lines held since Hold go first, timed from then.
  std::deque<std::string> held = std::move(s.held);
  // Close resets the whole state, so what Open still needs is copied out before it.
  const size_t dropped = s.dropped;
  const bool holding = s.holdSink != 0;
  const auto start = s.start;
  Close();
  const fs::path logs = folder / "logs";
  std::error_code ec;
  fs::create_directories(logs, ec);
  keep = std::max(keep, 1);
  fs::remove(RunFile(logs, keep - 1), ec);
  // From the oldest down, so each target name is already free: with keep 5, .4 is removed, then .3
  // becomes .4, and so on until the plain name becomes .1. With keep 1 the loop does nothing.
  for (int run = keep - 2; run >= 0; --run)
    if (fs::exists(RunFile(logs, run), ec)) fs::rename(RunFile(logs, run), RunFile(logs, run + 1), ec);
  s.path = RunFile(logs, 0);
  s.file = std::fopen(s.path.c_str(), "w");
  if (!s.file) {
    if (DataFolder::Usable())  // else the run has said its progress is not saved
      Log::Warning("LogFile: " + s.path.string() + " cannot be written; the log goes to the terminal only");
    // Path() is empty after a failed open; the held lines are gone too.
    s.path.clear();
    return false;
  }
  s.start = holding ? start : std::chrono::steady_clock::now();
  if (dropped) std::fprintf(s.file, "          [info] %zu earlier lines not kept\n", dropped);
  for (const std::string& line : held) std::fputs(line.c_str(), s.file);
  std::fflush(s.file);
  s.sink = Log::AddSink([](const LogLine& line) {
    LogFileState& st = State();
    if (!st.file) return;
    std::fputs(Format(line).c_str(), st.file);
    // Line by line, so a crash keeps what led to it.
    std::fflush(st.file);
  });
  return true;
}

void LogFile::Close() {
  LogFileState& s = State();
  // Sinks go before the file is closed, so none is left to write to it.
  if (s.holdSink) Log::RemoveSink(s.holdSink);
  if (s.sink) Log::RemoveSink(s.sink);
  if (s.file) std::fclose(s.file);
  s = LogFileState{};
}

fs::path LogFile::Path() { return State().path; }
