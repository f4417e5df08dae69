#pragma once
// The monster-race command line.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
  bool headless = false;
  bool help = false;
  std::string autoplay;  // "", "smart", "random" or "human"
  int levels = 0;        // 0: no limit
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string screenshot;
  int frame = 0;
  int frames = 0;  // 0: the program's own default
  int width = 540, height = 960;
  std::string record, replay;  // files
  bool window = false;         // a replay in a window
  double reactionMs = 250, reactionSpreadMs = 80, missRate = 0.05;  // the human-like bot
};

struct ParseResult {
  bool ok = true;
  std::string error;  // what was wrong, for the usage line
  Options options;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();
/// One line for error messages.
std::string ShortUsage();
