// The real command's starts with the shader program cache in its data folder: the first start
// writes it, the next ones take it as it is and draw the same picture, a damaged file is named
// once in the log and written again.
#include <gtest/gtest.h>

#if MR_HAVE_RENDER
#include <algorithm>
#include <string>

#include "platform/data/DataFolder.h"
#include "tests/app/RunHelpers.h"

namespace {
namespace fs = std::filesystem;

int CountLines(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct StartCase {
  const char* name;
  const char* fileBefore;  // nullptr: the file the start before left
  int warnings;            // log lines about the cache
  bool rewritten;
};
constexpr StartCase kStarts[] = {
    {"first start", nullptr, 0, true},
    {"second start", nullptr, 0, false},
    {"damaged file", "not a cache file at all", 1, true},
    {"after the damaged one", nullptr, 0, false},
    {"empty file", "", 1, true},
};

TEST(StartCache, StartsFromEveryStateOfTheCacheDrawTheSameFirstPicture) {
  run::TempDir dir("start-cache");
  const fs::path data = dir.path / "data", cache = data / DataFolder::kProgramCacheFile;
  const std::string args =
      "--headless --autoplay smart --seed 3 --size 270x480 --frame 2 --data-dir '" + data.string() + "'";
  std::string firstPicture, kept;
  for (const StartCase& c : kStarts) {
    SCOPED_TRACE(c.name);
    if (&c == &kStarts[0]) {
      ASSERT_FALSE(fs::exists(cache));
    } else if (c.fileBefore) {
      std::ofstream(cache, std::ios::binary) << c.fileBefore;
      kept = c.fileBefore;
    }
    const fs::path shot = dir.path / (std::string(c.name) + ".png");
    run::Result r = run::Command(args + " --screenshot '" + shot.string() + "'");
    if (r.status != 0 && r.output.find("no window") != std::string::npos) GTEST_SKIP() << "no GL context";
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string picture = ReadAll(shot);
    ASSERT_FALSE(picture.empty());
    if (firstPicture.empty()) firstPicture = picture;
    EXPECT_TRUE(picture == firstPicture) << "the same first picture from compiled and cached programs";

    const std::string log = ReadAll(data / "logs" / "monster-race.log");
    EXPECT_EQ(CountLines(log, "shader cache"), c.warnings) << log;
    const std::string now = ReadAll(cache);
    EXPECT_GT(now.size(), 1000u) << "the programs are in the file";
    EXPECT_EQ(now != kept, c.rewritten);
    kept = now;
  }
  const std::vector<fs::path> left = [&] {
    std::vector<fs::path> names;
    for (const fs::directory_entry& e : fs::directory_iterator(cache.parent_path()))
      names.push_back(e.path().filename());
    return names;
  }();
  EXPECT_EQ(left, std::vector<fs::path>{"programs.bin"}) << "no temporary file is left";
}
}  // namespace
#endif
