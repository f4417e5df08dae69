#pragma once
// Engine log: information, warning and error lines with an optional context object.
// Lines go to stderr (unless muted) and to every registered sink, in the order written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Object;

enum class LogLevel : int32_t { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
  const Object* context;
  /// A progress report written at error level on purpose (see Log::Diagnostic).
  bool diagnostic = false;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;
  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);
  /// A diagnostic report that the game writes at error level: an error line for every sink,
  /// kept off stderr while stderr diagnostics are off.
  static void Diagnostic(std::string_view text, const Object* context = nullptr);
  /// Registers a sink; the returned id removes it again.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Stderr output on or off (tests mute it; sinks still receive every line).
  static void SetStderrEnabled(bool enabled);
  /// Lowest level written to stderr (sinks receive all levels).
  static void SetStderrLevel(LogLevel level);
  /// Diagnostic reports on stderr or not (on by default).
  static void SetStderrDiagnostics(bool shown);
  /// "info", "warning" or "error".
  static const char* LevelName(LogLevel level);
};

/// Collects every line written while it lives; tests read `lines` to assert exact texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<LogLine> lines;
  /// Number of lines with exactly this level and text.
  int Count(LogLevel level, std::string_view text) const;
  bool Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  /// Texts of the lines of one level, in order.
  std::vector<std::string> Texts(LogLevel level) const;
  void Clear() { lines.clear(); }

 private:
  int id_;
};
