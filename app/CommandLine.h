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
  bool verbose = false;                                             // the whole engine log on the terminal too
  std::string record, replay;                                       // files
  bool window = false;                                              // a replay in a window
  double reactionMs = 250, reactionSpreadMs = 80, missRate = 0.05;  // the human-like bot
  int eachFirst = 0, eachLast = 0;                                  // --each-level FIRST-LAST; 0: not asked for
  std::string daily;                                                // --daily YYYY-MM-DD, checked
  std::string lang;                                                 // --lang CODE; "": the stored choice or the locale
  std::string locale;  // the browser's language ("pt-BR"); "": the environment's locale
};

struct ParseResult {
  bool ok = true;
  std::string error;  // what was wrong, for the usage line
  Options options;
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
/// A whole decimal integer in [lo, hi]: no plus sign, no spaces, nothing after it, and no value
/// cut to fit. The checks of every numeric option.
bool ParseIntInRange(const char* text, int64_t lo, int64_t hi, int64_t& out);
/// A whole decimal unsigned 64-bit integer (all of 0 .. 18446744073709551615).
bool ParseUint64(const char* text, uint64_t& out);
std::string UsageText();
/// One line for error messages.
std::string ShortUsage();
