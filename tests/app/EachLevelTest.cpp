// --each-level plays a range of levels in one process, each as a run of its own: its lines are
// those of one fresh run per level, and it leaves every stored progress alone.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

namespace {
std::string Env(const fs::path& tmp) { return "MR_CONTENT_DIR='" MR_CONTENT "' TMPDIR='" + tmp.string() + "'"; }
}  // namespace

TEST(EachLevel, PlaysEachLevelAsAFreshRunFromThatLevelWould) {
  struct Case {
    const char* bot;
    int seed, first, last;
  };
  // Random seed 1 taps Retry in the frame its level 19 ends: the next run must still start on
  // the title screen, as a fresh process does.
  const Case cases[] = {{"random", 1, 19, 20}, {"smart", 2, 1, 3}, {"human", 3, 30, 31}};
  run::TempDir dir("each-level");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bot) + " " + std::to_string(c.first));
    const std::string common = std::string("--autoplay ") + c.bot + " --seed " + std::to_string(c.seed);
    std::vector<std::string> separate;
    std::vector<uint64_t> seeds;
    for (int level = c.first; level <= c.last; ++level) {
      const fs::path data = dir.path / ("one-" + std::string(c.bot) + "-" + std::to_string(level));
      fs::create_directories(data);
      run::WriteLines(data / "prefs.json", {"{\"LevelIndex\": " + std::to_string(level - 1) + "}"});
      // Each level of the range runs with a seed of its own.
      const uint64_t seed = LevelSeed(uint64_t(c.seed), level);
      seeds.push_back(seed);
      run::Result one = run::Command("--headless --levels 1 --autoplay " + std::string(c.bot) + " --seed " +
                                     std::to_string(seed) + " --data-dir '" + data.string() + "'");
      ASSERT_EQ(one.status, 0) << one.output;
      for (const std::string& l : run::Lines(one.output)) separate.push_back(l);
    }
    ASSERT_EQ(separate.size(), size_t(2 * (c.last - c.first + 1)));
    EXPECT_NE(seeds.front(), seeds.back());

    // The folder given holds a player's progress far from the range: it is neither played from
    // nor written to, and no level's temporary folder is left behind.
    const fs::path player = dir.path / ("player-" + std::string(c.bot)), tmp = dir.path / ("tmp-" + std::string(c.bot));
    fs::create_directories(player);
    fs::create_directories(tmp);
    run::WriteLines(player / "prefs.json", {"{\"LevelIndex\": 57}"});
    const std::string stored = ReadAll(player / "prefs.json");
    run::Result each = run::Command(common + " --each-level " + std::to_string(c.first) + "-" + std::to_string(c.last) +
                                        " --data-dir '" + player.string() + "'",
                                    Env(tmp));
    ASSERT_EQ(each.status, 0) << each.output;
    EXPECT_EQ(run::Lines(each.output), separate);
    EXPECT_EQ(ReadAll(player / "prefs.json"), stored);
    EXPECT_FALSE(fs::exists(player / "Scriptables")) << "a level's save files went into the player's folder";
    EXPECT_TRUE(fs::is_empty(tmp)) << "a level's data folder was left behind";
  }
}

TEST(EachLevel, AFailedLevelStopsTheRunWithItsStatus) {
  run::TempDir dir("each-level-bad");
  const fs::path content = dir.path / "content";
  fs::copy(MR_CONTENT, content, fs::copy_options::recursive);
  fs::remove_all(content / "scenes");
  run::Result r = run::Command("--autoplay --each-level 1-3 --data-dir '" + (dir.path / "d").string() + "'",
                               "MR_CONTENT_DIR='" + content.string() + "' TMPDIR='" + dir.path.string() + "'");
  EXPECT_EQ(r.status, 1) << r.output;
  const size_t first = r.output.find("no scenes found");
  ASSERT_NE(first, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("no scenes found", first + 1), std::string::npos) << "levels 2 and 3 were tried after it";
  EXPECT_TRUE(run::Lines(r.output, {"Level "}).empty()) << r.output;
}

TEST(EachLevel, ATemporaryFolderThatCannotBeMadeEndsTheRunWithALine) {
  run::TempDir dir("each-level-tmpdir");
  std::ofstream(dir.path / "file") << "not a folder";
  for (const fs::path& tmp : {dir.path / "missing", dir.path / "file"}) {
    SCOPED_TRACE(tmp);
    run::Result r = run::Command("--autoplay --each-level 1-2 --data-dir '" + (dir.path / "d").string() + "'",
                                 "MR_CONTENT_DIR='" MR_CONTENT "' TMPDIR='" + tmp.string() + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no folder for level 1's run under " + tmp.string() + ": "), std::string::npos) << r.output;
  }
}
