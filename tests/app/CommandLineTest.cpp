#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace {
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
      {{"--frame", "1.5"}, "--frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    ParseResult r = Parse(c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

TEST(CommandLine, VerboseIsOffUnlessAsked) {
  EXPECT_FALSE(Parse({"--headless"}).options.verbose);
  ParseResult r = Parse({"--verbose", "--headless"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.options.verbose);
  EXPECT_TRUE(r.options.headless);
}
