/*
 * Feeds argument lists to the game's command-line parser and checks the options or the error text
 * that come back. Each list passes through one helper that adds the program name, so the tests
 * write only what a user would type after it. Accepted lists are checked field by field, refused
 * ones by a part of their message, and the integer parser behind a range check is also called
 * directly. No game is started here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {
// Takes the list by value because the program name is inserted at the front, in the place of
// argv[0]; the const rows of the refusal table can then be passed as they are.
ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "monster-race");
  return ParseCommandLine(int(args.size()), args.data());
}
}  // namespace

TEST(CommandLine, ReadsEveryOption) {
  ParseResult r = Parse({"--headless", "--autoplay", "random", "--levels", "30", "--seed", "7", "--data-dir", "/tmp/d",
                         "--screenshot", "a.png", "--frame", "120", "--size", "720x1280"});
  ASSERT_TRUE(r.ok) << r.error;
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.autoplay, "random");
  EXPECT_EQ(o.levels, 30);
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.frame, 120);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
}

TEST(CommandLine, AutoplayDefaultsToSmart) {
  // The mode after --autoplay is optional: the option that follows must not be taken as its value,
  // so both settings have to come out.
  ParseResult r = Parse({"--autoplay", "--headless"});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.options.autoplay, "smart");
  EXPECT_TRUE(r.options.headless);
}

TEST(CommandLine, RefusesBadArguments) {
  struct Case {
    std::vector<const char*> args;
    const char* errorPart;
  };
  // The large numbers catch narrowing before the range check: 4294967297 is 2^32 + 1, which cut to
  // 32 bits would be 1 and pass as a level count. 18446744073709551616 is 2^64, one more than a
  // 64-bit seed can hold.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--levels"}, "--levels"},
      {{"--levels", "0"}, "--levels"},
      {{"--levels", "x"}, "--levels"},
      {{"--seed", "-3"}, "--seed"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", "--headless"}, "--data-dir"},
      {{"--size", "540"}, "--size"},
      {{"--size", "10x10"}, "--size"},
      {{"--screenshot", "a.png", "--frame", "1.5"}, "--frame"},
      {{"--levels", "4294967297"}, "--levels needs a whole number from 1 to 2147483647"},
      {{"--levels", "99999999999"}, "--levels"},
      {{"--levels", "2147483648"}, "--levels"},
      {{"--levels", "99999999999999999999999"}, "--levels"},
      {{"--frames", "4294967297"}, "--frames needs a whole number from 1 to 2147483647"},
      {{"--screenshot", "a.png", "--frame", "4294967296"}, "--frame needs a whole number"},
      {{"--levels", " 3"}, "--levels"},
      {{"--levels", "3x"}, "--levels"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615"},
      {{"--seed", "-1"}, "--seed"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frame N"},
      {{"--frame", "10"}, "--frame needs --screenshot FILE"},
      {{"--screenshot", "a.png", "--frame", "10", "--frames", "10"}, "--frame 10 is never reached with --frames 10"},
      {{"--lang"}, "--lang needs one of en, es, fr, de, it, pt-BR"},
      {{"--lang", "xx"}, "--lang needs one of"},
      {{"--lang", "pt"}, "--lang needs one of"},
      {{"--lang", "DE"}, "--lang needs one of"},
      {{"--lang", "--headless"}, "--lang needs one of"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    ParseResult r = Parse(c.args);
    EXPECT_FALSE(r.ok);
    // Matches a part only, so a row that gives just an option's name requires the message to
    // mention it and leaves the wording free.
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

// The largest values each numeric option takes, exactly.
TEST(CommandLine, TakesTheWholeRangeOfEachNumber) {
  // The frame is one below the frame count because a frame equal to the count is refused as never
  // reached, as with 10 and 10 in the table above.
  ParseResult r = Parse({"--levels", "2147483647", "--frames", "2147483647", "--seed", "18446744073709551615",
                         "--screenshot", "a.png", "--frame", "2147483646"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.levels, 2147483647);
  EXPECT_EQ(r.options.frames, 2147483647);
  EXPECT_EQ(*r.options.seed, 18446744073709551615u);
  EXPECT_EQ(r.options.frame, 2147483646);

  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  };
  // Both ends of -5 to 5 are tried, since 0 and -5 pass and 6 does not; 9223372036854775808 is
  // 2^63, one past the int64_t maximum. The value in a refused row is not compared.
  for (const Case c : {Case{"0", true, 0}, Case{"-5", true, -5}, Case{"6", false, 0}, Case{"", false, 0},
                       Case{"9223372036854775808", false, 0}, Case{"2 ", false, 0}}) {
    SCOPED_TRACE(c.text);
    // Starts outside the accepted range, so a call that reports success without storing a number
    // fails the value check.
    int64_t out = 99;
    EXPECT_EQ(ParseIntInRange(c.text, -5, 5, out), c.ok);
    if (c.ok) {
      EXPECT_EQ(out, c.value);
    }
  }
}

TEST(CommandLine, VerboseIsOffUnlessAsked) {
  EXPECT_FALSE(Parse({"--headless"}).options.verbose);
  ParseResult r = Parse({"--verbose", "--headless"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.options.verbose);
  EXPECT_TRUE(r.options.headless);
}

TEST(CommandLine, LangTakesEachInterfaceLanguage) {
  // Codes are matched exactly, region and case included: pt and DE are refused above.
  for (const char* code : {"en", "es", "fr", "de", "it", "pt-BR"}) {
    ParseResult r = Parse({"--headless", "--lang", code});
    ASSERT_TRUE(r.ok) << code << ": " << r.error;
    EXPECT_EQ(r.options.lang, code);
  }
  EXPECT_EQ(Parse({"--headless"}).options.lang, "") << "without --lang the stored choice or the locale decides";
}
