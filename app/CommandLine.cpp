/*
 * Turns the program's arguments into an Options value, or into an error text at the first thing
 * that does not fit. ParseCommandLine walks argv once and stores each option as its text is
 * checked, with the number helpers refusing text they cannot read to its end. Combinations are
 * checked after the walk, so options may come in any order. Nothing is printed here: the result
 * and the usage texts go back to the caller.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "game/core/DailyChallenge.h"
#include "game/core/Texts.h"
#include "platform/base/NumberText.h"

namespace {
// True only when the whole text is one number: "64" passes, while "64px" stops at the p and an
// empty text gives an error code. A minus sign is accepted, so callers check the range themselves.
bool ToInt(std::string_view s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// The fractional counterpart of ToInt, with the same rule that parsing must end exactly at the end
// of the text. The caller checks the range.
bool ToNumber(std::string_view s, double& out) {
  bool ok = false;
  const char* end = number_text::Parse(s.data(), s.data() + s.size(), out, ok);
  return !s.empty() && ok && end == s.data() + s.size();
}

// --reaction-ms MEAN[,SPREAD] and --miss-rate RATE.
bool ParseToolNumbers(std::string_view name, const char* text, Options& o) {
  // A missing value arrives as null and becomes an empty view, which ToNumber then refuses.
  std::string_view v = text ? text : "";
  if (name == "--miss-rate") return ToNumber(v, o.missRate) && o.missRate >= 0 && o.missRate <= 1;
  // Without a comma, find gives npos and substr(0, npos) is the whole text, so "300" sets the mean
  // and keeps the present spread; "300,50" sets both.
  auto comma = v.find(',');
  double mean = 0, spread = o.reactionSpreadMs;
  if (!ToNumber(v.substr(0, comma), mean) ||
      (comma != std::string_view::npos && !ToNumber(v.substr(comma + 1), spread)))
    return false;
  // Written as a negated "in range" test so that a NaN, which fails every comparison, is refused
  // too. Both fields are stored only after this, so a bad pair changes neither.
  if (!(mean >= 0 && mean <= 5000 && spread >= 0 && spread <= 5000)) return false;
  o.reactionMs = mean;
  o.reactionSpreadMs = spread;
  return true;
}
}  // namespace

bool ParseIntInRange(const char* text, int64_t lo, int64_t hi, int64_t& out) {
  // Null is accepted as input, so the result of a missing option value can be passed straight in.
  if (!text) return false;
  std::string_view s = text;
  // Parsed into a local so that out keeps its old value on every failure.
  int64_t v = 0;
  // from_chars refuses values beyond int64 (errc::result_out_of_range) instead of wrapping.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Separate from ParseIntInRange because the upper half of the seed range does not fit int64_t. A
// minus sign is refused, as from_chars does not accept one for unsigned types, so "-1" cannot wrap
// to the largest seed.
bool ParseUint64(const char* text, uint64_t& out) {
  if (!text) return false;
  std::string_view s = text;
  uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return false;
  out = v;
  return true;
}

std::string ShortUsage() {
  return "usage: monster-race [--headless] [--autoplay [smart|random|human]] [--levels N] [--seed S] ... (see --help)\n";
}

// The ranges and defaults written here are plain text that repeats the checks in ParseCommandLine
// and the initial values in Options; change them together.
std::string UsageText() {
  return "usage: monster-race [--headless] [--autoplay [smart|random|human]] [--levels N] [--seed S]\n"
         "                    [--data-dir DIR] [--screenshot FILE --frame N] [--frames N] [--size WxH] [--verbose]\n"
         "                    [--reaction-ms M[,S]] [--miss-rate R] [--record FILE] [--replay FILE [--window]]\n"
         "                    [--each-level A-B] [--daily YYYY-MM-DD] [--lang CODE] [--help]\n"
         "  --headless          no window and no sound; frames simulated at 1/60 s as fast as the machine allows\n"
         "  --autoplay [MODE]   a bot plays: smart (default) picks the monster of the next block, random taps at random\n"
         "  --levels N          stop after N level ends (1 to 2147483647)\n"
         "  --seed S            deterministic run (0 to 18446744073709551615)\n"
         "  --data-dir DIR      stored preferences, save files, the analytics event log and the log file\n"
         "                      (default $XDG_DATA_HOME/monster-race, else ~/.local/share/monster-race)\n"
         "  --screenshot FILE   write a PNG of frame N; needs --frame N (0 to 2147483647)\n"
         "  --frames N          stop after N frames (1 to 2147483647)\n"
         "  --size WxH          window size, each 64 to 8192 (default 540x960)\n"
         "  --verbose           the whole engine log on the terminal (it always goes to the data folder's logs/)\n"
         "  --autoplay human    a bot with a person's reaction time and misses, with:\n"
         "  --reaction-ms M[,S] its reaction time, mean and spread in ms, 0 to 5000 (default 250,80)\n"
         "  --miss-rate R       its share of taps on a wrong monster, 0 to 1 (default 0.05)\n"
         "  --record FILE       write the run's inputs to FILE as it goes (JSON lines, see the README)\n"
         "  --replay FILE       play a recording back headless and check it; --window shows it in a window\n"
         "  --each-level A-B    a bot plays each level from A to B (1 to 2147483647) once, headless, each from\n"
         "                      fresh stored progress that starts at it (as one run per level would; the balance\n"
         "                      report's runs)\n"
         "  --daily YYYY-MM-DD  with --autoplay: the bot plays that day's daily race once and the run prints\n"
         "                      its share line (the first race of a date is its record, later ones practice)\n"
         "  --lang CODE         the interface's language for this run: en, es, fr, de, it or pt-BR (default: the\n"
         "                      one chosen in the pause panel, else the locale's: LC_ALL, LC_MESSAGES, LANG)\n"
         "  --help              this text\n"
         "Exit status: 0 when the run ends normally; 1 when content cannot be loaded, another game holds the\n"
         "data folder, a replay does not match its recording or a screenshot is not written; 2 for bad\n"
         "arguments.\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  ParseResult r;
  Options& o = r.options;
  // Returns a copy of the result, so each check can report and leave in one statement. Options
  // stored before the failure stay in it, so look at ok first.
  auto fail = [&r](std::string why) {
    r.ok = false;
    r.error = std::move(why);
    return r;
  };
  // Frame 0 and the default bot figures are valid values, so the options alone cannot tell "given"
  // from "left out"; these flags can.
  bool frameGiven = false, humanToolsGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string_view name) -> const char* {
      if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) return nullptr;
      (void)name;
      // Advancing i here consumes the value, so the loop does not read it as an option. When the
      // next argument starts with "--" nothing is consumed and null is returned; a single dash
      // passes, so "-5" reaches the number check and fails there.
      return argv[++i];
    };
    // Counts are ints everywhere below: a value beyond one is refused, never cut to fit.
    auto number = [&](std::string_view name, int64_t lo, int& out) -> bool {
      int64_t v = 0;
      if (!ParseIntInRange(value(name), lo, INT32_MAX, v)) return false;
      out = int(v);
      return true;
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--autoplay") {
      // The mode is optional: the next argument is consumed only if it is one of the three modes.
      // Any other word is left for the next turn of the loop, which refuses it unless it is an
      // option itself.
      o.autoplay = "smart";
      if (i + 1 < argc && (std::string_view(argv[i + 1]) == "smart" || std::string_view(argv[i + 1]) == "random" ||
                           std::string_view(argv[i + 1]) == "human"))
        o.autoplay = argv[++i];
    } else if (a == "--levels") {
      if (!number(a, 1, o.levels)) return fail("--levels needs a whole number from 1 to 2147483647");
    } else if (a == "--seed") {
      uint64_t seed = 0;
      if (!ParseUint64(value(a), seed)) return fail("--seed needs a whole number from 0 to 18446744073709551615");
      o.seed = seed;
    } else if (a == "--frame") {
      if (!number(a, 0, o.frame)) return fail("--frame needs a whole number from 0 to 2147483647");
      frameGiven = true;
    } else if (a == "--frames") {
      if (!number(a, 1, o.frames)) return fail("--frames needs a whole number from 1 to 2147483647");
    } else if (a == "--data-dir") {
      const char* v = value(a);
      // An empty argument is a value to the lambda above, hence the second test.
      if (!v || !*v) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--screenshot") {
      const char* v = value(a);
      if (!v || !*v) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (a == "--size") {
      const char* v = value(a);
      std::string_view s = v ? v : "";
      // "540x960" splits at the first x into 540 and 960. "540x" fails on its empty half, and
      // "540x960x2" on the x left in the second.
      auto x = s.find('x');
      long long w = 0, h = 0;
      if (x == std::string_view::npos || !ToInt(s.substr(0, x), w) || !ToInt(s.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 8192 || h > 8192)
        return fail("--size needs WxH, each between 64 and 8192");
      // The cast is lossless, as both values are at most 8192 by now.
      o.width = int(w);
      o.height = int(h);
    } else if (a == "--record" || a == "--replay") {
      const char* v = value(a);
      if (!v || !*v) return fail(std::string(a) + " needs a file name");
      (a == "--record" ? o.record : o.replay) = v;
    } else if (a == "--each-level") {
      const char* v = value(a);
      std::string_view s = v ? v : "";
      // "3-7" gives levels 3 to 7, and "5-5" a single level. A leading minus, as in "-3-7", leaves
      // the first half empty and is refused.
      auto dash = s.find('-');
      long long first = 0, last = 0;
      if (dash == std::string_view::npos || !ToInt(s.substr(0, dash), first) || !ToInt(s.substr(dash + 1), last) ||
          first < 1 || last < first || last > INT32_MAX)
        return fail("--each-level needs FIRST-LAST, levels from 1 to 2147483647 with FIRST <= LAST");
      o.eachFirst = int(first);
      o.eachLast = int(last);
    } else if (a == "--daily") {
      const char* v = value(a);
      // ParseDate serves only as a check here; the text itself is what gets stored.
      if (!v || !DailyChallenge::ParseDate(v))
        return fail("--daily needs a calendar date YYYY-MM-DD from 1970 on (got '" + std::string(v ? v : "") + "')");
      o.daily = v;
    } else if (a == "--lang") {
      const char* v = value(a);
      if (!v || !Texts::IsLanguage(v)) return fail("--lang needs one of en, es, fr, de, it, pt-BR");
      o.lang = v;
    } else if (a == "--window") {
      o.window = true;
    } else if (a == "--reaction-ms" || a == "--miss-rate") {
      // Noted even before the value is checked, for the test after the loop that these options go
      // with the human bot.
      humanToolsGiven = true;
      if (!ParseToolNumbers(a, value(a), o))
        return fail(a == "--miss-rate" ? "--miss-rate needs a number from 0 to 1"
                                       : "--reaction-ms needs MEAN[,SPREAD] in ms, 0 to 5000");
    } else {
      return fail("unknown option '" + std::string(a) + "'");
    }
  }
  // Each alone would be silently ignored: the picture is taken of a given frame only.
  if (!o.screenshot.empty() && !frameGiven) return fail("--screenshot needs --frame N (the frame to write)");
  if (o.screenshot.empty() && frameGiven) return fail("--frame needs --screenshot FILE (where to write it)");
  // A first level of 0 means the option was not given, since parsing accepts none below 1.
  if (o.eachFirst > 0) {
    // Each level is one run of its own: nothing else may say when a run stops or what it plays.
    if (o.autoplay.empty()) return fail("--each-level needs --autoplay");
    if (o.levels > 0 || o.frames > 0 || !o.record.empty() || !o.replay.empty() || !o.screenshot.empty() || o.window)
      return fail("--each-level goes with neither --levels, --frames, --record, --replay, --screenshot nor --window");
    // Set here so that --each-level implies --headless without the user writing it.
    o.headless = true;
  }
  if (!o.daily.empty()) {
    // One race of the day, played by a bot; a recording would not carry its date.
    if (o.autoplay.empty()) return fail("--daily needs --autoplay");
    if (o.eachFirst > 0 || o.levels > 0 || !o.record.empty() || !o.replay.empty())
      return fail("--daily plays one race and goes with neither --each-level, --levels, --record nor --replay");
  }
  // Options that the run would take and then ignore are refused, so a typo never passes silently.
  if (!o.record.empty() && !o.replay.empty()) return fail("--record cannot go with --replay: a replay records nothing");
  if (humanToolsGiven && o.autoplay != "human")
    return fail("--reaction-ms and --miss-rate go with --autoplay human only");
  if (o.window && o.replay.empty())
    return fail("--window goes with --replay only (a run without --headless has its window already)");
  // Frames count from 0, so --frames 10 runs frames 0 to 9: --frame 9 passes and --frame 10 is
  // refused. With no --frames the limit is not known here and nothing is checked.
  if (!o.screenshot.empty() && o.frames > 0 && o.frame >= o.frames)
    return fail("--frame " + std::to_string(o.frame) + " is never reached with --frames " + std::to_string(o.frames));
  return r;
}
