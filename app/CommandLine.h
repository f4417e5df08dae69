#pragma once
// The monster-race command line.
#include <cstdint>
#include <optional>
#include <string>

struct Options {
  bool headless = false;
  bool help = false;
  std::string autoplay;  // "", "smart" or "random"
  int levels = 0;        // 0: no limit
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string screenshot;
  int frame = 0;
  int frames = 0;  // 0: the program's own default
  int width = 540, height = 960;
  bool verbose = false;  // the whole engine log on the terminal too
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
