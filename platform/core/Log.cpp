/*
 * Turns each log call into one line and hands it over synchronously, first to stderr if the
 * settings allow it, then to the registered sinks. The stderr settings do not filter sinks, so a
 * LogCapture still records lines that stderr hides. Settings and sinks share one process-wide
 * state that is used without a lock, so logging and sink changes belong on one thread.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

#include "platform/core/Object.h"

namespace {
struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  // Ids count up and are not reused, so removing an old id cannot hit a newer sink.
  int nextId = 1;
  bool stderrEnabled = true;
  LogLevel stderrLevel = LogLevel::Info;
  bool stderrDiagnostics = true;
};
LogState& State() {
  // Built on first use, so logging during static initialization already finds it ready.
  static LogState state;
  return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

namespace {
void WriteLine(const LogLine& line) {
  LogState& s = State();
  // The comparison relies on LogLevel values rising with severity. Diagnostics carry the Error
  // level, so they must pass both this threshold and their own switch.
  if (s.stderrEnabled && line.level >= s.stderrLevel && (!line.diagnostic || s.stderrDiagnostics)) {
    const char* level = Log::LevelName(line.level);
    if (line.context) std::fprintf(stderr, "[%s] %s (%s)\n", level, line.text.c_str(), line.context->Name().c_str());
    else std::fprintf(stderr, "[%s] %s\n", level, line.text.c_str());
  }
  // A sink may remove itself while being called; walk a copy of the ids.
  auto sinks = s.sinks;
  // The copy holds the functions too, so a sink removed during the walk still receives this line,
  // and one added starts with the next.
  for (auto& [id, sink] : sinks) sink(line);
}
}  // namespace

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  WriteLine(LogLine{level, std::string(text), context});
}

void Log::Diagnostic(std::string_view text, const Object* context) {
  // The last field marks the line as diagnostic; sinks otherwise see an ordinary error, so
  // LogCapture counts it under Error.
  WriteLine(LogLine{LogLevel::Error, std::string(text), context, true});
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
void Log::SetStderrDiagnostics(bool shown) { State().stderrDiagnostics = shown; }

LogCapture::LogCapture() {
  // The sink keeps this object's address, so the destructor must unregister it.
  id_ = Log::AddSink([this](const LogLine& line) { lines.push_back(line); });
}
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& l : lines)
    if (l.level == level && l.text == text) ++n;
  return n;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.level == level) out.push_back(l.text);
  return out;
}
