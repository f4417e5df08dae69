// The command line of the tester's and designer's tools: the human-like bot's parameters,
// record and replay, the balance report's runs of each level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
// Takes the arguments by value because it adds to them, so a caller's list, such as a case in a
// table, stays unchanged.
ParseResult Parse(std::vector<const char*> args) {
  // The program name fills argv[0], as it does in main, so the options under test begin at index
  // 1.
  args.insert(args.begin(), "monster-race");
  return ParseCommandLine(int(args.size()), args.data());
}
}  // namespace

TEST(ToolOptions, ReadsTheHumanBotRecordAndReplay) {
  // The value "300,50" carries two numbers: 300 goes to reactionMs and 50 to reactionSpreadMs.
  ParseResult r =
      Parse({"--autoplay", "human", "--reaction-ms", "300,50", "--miss-rate", "0.1", "--record", "a.jsonl"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.autoplay, "human");
  EXPECT_DOUBLE_EQ(r.options.reactionMs, 300);
  EXPECT_DOUBLE_EQ(r.options.reactionSpreadMs, 50);
  EXPECT_DOUBLE_EQ(r.options.missRate, 0.1);
  EXPECT_EQ(r.options.record, "a.jsonl");
  // --window is accepted here because --replay comes with it; on its own it is refused.
  ParseResult replay = Parse({"--replay", "b.jsonl", "--window"});
  ASSERT_TRUE(replay.ok) << replay.error;
  EXPECT_EQ(replay.options.replay, "b.jsonl");
  EXPECT_TRUE(replay.options.window);

  ParseResult mean = Parse({"--autoplay", "human", "--reaction-ms", "180"});
  ASSERT_TRUE(mean.ok) << mean.error;
  EXPECT_DOUBLE_EQ(mean.options.reactionMs, 180);
  EXPECT_DOUBLE_EQ(mean.options.reactionSpreadMs, 80) << "the spread keeps its default";
  // An empty command line still fills in the bot's parameters, although no autoplay was asked for.
  ParseResult defaults = Parse({});
  EXPECT_DOUBLE_EQ(defaults.options.reactionMs, 250);
  EXPECT_DOUBLE_EQ(defaults.options.missRate, 0.05);
}

// Each case must fail to parse, and its error must contain errorPart. Matching a part leaves the
// rest of the message free to change.
TEST(ToolOptions, RefusesBadValues) {
  struct Case {
    std::vector<const char*> args;
    const char* errorPart;
  };
  // The values sit at the edges of what is allowed: 9000 is above the 5000 limit, "250," has a
  // comma with no spread after it, and 2147483648 is one more than a 32-bit int holds. "nan" needs
  // its own case because it compares false with both bounds, so a test for below 0 or above 1
  // would let it through. In "--record --headless" the next option must not be taken as the file
  // name.
  const Case cases[] = {
      {{"--reaction-ms"}, "--reaction-ms"},
      {{"--reaction-ms", "fast"}, "--reaction-ms"},
      {{"--reaction-ms", "-5"}, "--reaction-ms"},
      {{"--reaction-ms", "250,"}, "--reaction-ms"},
      {{"--reaction-ms", "250,x"}, "--reaction-ms"},
      {{"--reaction-ms", "9000"}, "--reaction-ms"},
      {{"--miss-rate", "1.5"}, "--miss-rate"},
      {{"--miss-rate", "-0.1"}, "--miss-rate"},
      {{"--miss-rate", "5%"}, "--miss-rate"},
      {{"--miss-rate", "nan"}, "--miss-rate"},
      {{"--record"}, "--record"},
      {{"--record", "--headless"}, "--record"},
      {{"--replay", ""}, "--replay"},
      {{"--autoplay", "--each-level"}, "--each-level needs FIRST-LAST"},
      {{"--autoplay", "--each-level", "5"}, "--each-level needs FIRST-LAST"},
      {{"--autoplay", "--each-level", "5-3"}, "--each-level needs FIRST-LAST"},
      {{"--autoplay", "--each-level", "0-3"}, "--each-level needs FIRST-LAST"},
      {{"--autoplay", "--each-level", "-3-5"}, "--each-level needs FIRST-LAST"},
      {{"--autoplay", "--each-level", "3-x"}, "--each-level needs FIRST-LAST"},
      {{"--autoplay", "--each-level", "1-2147483648"}, "--each-level needs FIRST-LAST"},
      {{"--each-level", "1-3"}, "--each-level needs --autoplay"},
      {{"--autoplay", "--each-level", "1-3", "--levels", "2"}, "--each-level goes with neither"},
      {{"--autoplay", "--each-level", "1-3", "--frames", "20"}, "--each-level goes with neither"},
      {{"--autoplay", "--each-level", "1-3", "--record", "a.jsonl"}, "--each-level goes with neither"},
      {{"--each-level", "1-3", "--replay", "a.jsonl"}, "--each-level"},
      // Combinations the run would take and then ignore.
      {{"--record", "a.jsonl", "--replay", "b.jsonl"}, "--record cannot go with --replay"},
      {{"--replay", "b.jsonl", "--record", "a.jsonl"}, "--record cannot go with --replay"},
      {{"--reaction-ms", "180"}, "--reaction-ms and --miss-rate go with --autoplay human only"},
      {{"--autoplay", "smart", "--miss-rate", "0.1"}, "--reaction-ms and --miss-rate go with --autoplay human only"},
      {{"--autoplay", "--reaction-ms", "180"}, "--reaction-ms and --miss-rate go with --autoplay human only"},
      {{"--window"}, "--window goes with --replay only"},
      {{"--headless", "--autoplay", "--window"}, "--window goes with --replay only"},
  };
  for (const auto& c : cases) {
    // The trace shows the second argument when there is one, so "--reaction-ms fast" is traced as
    // "fast", while the --autoplay --each-level cases share one trace and are told apart by the
    // printed error.
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
    ParseResult r = Parse(c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

// The upper end, 2147483647, is the largest 32-bit int and must be read without overflow. No
// --headless is given, so the range itself has to turn it on.
TEST(ToolOptions, ReadsTheLevelRangeOfEachLevelRunsAsAHeadlessRun) {
  ParseResult r = Parse({"--autoplay", "random", "--each-level", "3-2147483647", "--seed", "4"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.eachFirst, 3);
  EXPECT_EQ(r.options.eachLast, 2147483647);
  EXPECT_TRUE(r.options.headless);
  // A range may hold a single level: equal ends are accepted, while a falling range such as 5-3 is
  // refused.
  ParseResult one = Parse({"--autoplay", "--each-level", "7-7"});
  ASSERT_TRUE(one.ok) << one.error;
  EXPECT_EQ(one.options.eachFirst, 7);
  EXPECT_EQ(one.options.eachLast, 7);
  // Zero can mean off because a range starting at 0 is refused, so it never stands for a requested
  // level.
  EXPECT_EQ(Parse({"--autoplay"}).options.eachFirst, 0) << "off unless asked for";
}

TEST(ToolOptions, TheHelpNamesThem) {
  const std::string help = UsageText();
  for (const char* option : {"--autoplay human", "--reaction-ms", "--miss-rate", "--record FILE", "--replay FILE",
                             "--window", "--each-level A-B"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(ToolOptions, TheHelpGivesEveryOptionInItsUsageLineAndTheRangesStatusesAndDataFolder) {
  const std::string help = UsageText();
  // The usage part runs from the start of the help to the first line that begins with two spaces
  // and "--", where the option descriptions start. Searching only this part keeps an option's
  // description from hiding its absence from the usage.
  const std::string usage = help.substr(0, help.find("\n  --"));
  // "--frame N" does not match inside "--frames N", since an "s" follows "frame" there, so each of
  // the two must be present itself.
  for (const char* option : {"--headless", "--autoplay", "--levels N", "--seed S", "--data-dir DIR",
                             "--screenshot FILE", "--frame N", "--frames N", "--size WxH", "--verbose", "--reaction-ms",
                             "--miss-rate", "--record FILE", "--replay FILE", "--window", "--each-level A-B", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option << " is missing from the usage line:\n" << usage;
  // These are looked for in the whole help, as they may stand in the descriptions below the usage.
  // 18446744073709551615 is the largest unsigned 64-bit value.
  for (const char* part : {"1 to 2147483647", "0 to 18446744073709551615", "0 to 5000", "0 to 1", "64 to 8192",
                           "Exit status: 0", "2 for bad", "$XDG_DATA_HOME/monster-race", "~/.local/share/monster-race"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}
