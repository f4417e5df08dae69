#pragma once
// The engine log, whole, in a file of the data folder: logs/monster-race.log for this run, the
// runs before it as monster-race.1.log (the last) up to monster-race.<keep-1>.log.
#include <filesystem>

class LogFile {
 public:
  /// Rotates the older runs and starts writing every log line to `folder`/logs/monster-race.log;
  /// false (with a warning on the log) when the file cannot be written.
  static bool Open(const std::filesystem::path& folder, int keep = 5);
  /// Keeps the log lines written from now on in memory (the latest kHeldLines) until Open
  /// writes them first, so a run can decide late whether it writes to the data folder at all.
  static void Hold();
  static constexpr size_t kHeldLines = 10000;
  static void Close();
  static std::filesystem::path Path();
};
