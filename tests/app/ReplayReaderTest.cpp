// The replay reader against hostile recordings: bounded lines and nesting, every number checked
// into the type it lands in, every recorded field of a level end compared, and the player's own
// data folder never locked, logged to or written through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

namespace {
/// A recorded smart run of two levels, its lines in order.
std::vector<std::string> RecordedLines(const run::TempDir& dir) {
  const fs::path file = dir.path / "recorded.jsonl";
  run::Result r = run::Command("--headless --autoplay smart --levels 2 --seed 3 --data-dir '" +
                               (dir.path / "recorded").string() + "' --record '" + file.string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Write(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const std::string& line : lines) out << line << '\n';
}

/// The recorded lines with the first one holding `from` changed to hold `to`.
std::vector<std::string> Edited(std::vector<std::string> lines, const std::string& from, const std::string& to) {
  for (std::string& line : lines)
    if (size_t at = line.find(from); at != std::string::npos) {
      line.replace(at, from.size(), to);
      return lines;
    }
  ADD_FAILURE() << "no line holds " << from;
  return lines;
}

struct Hostile {
  const char* name;
  std::function<std::vector<std::string>(const std::vector<std::string>&)> make;
  const char* message;
};
}  // namespace

TEST(ReplayReader, HostileRecordingsEndWithStatusOneAndALineSayingWhy) {
  run::TempDir dir("replay-hostile");
  const std::vector<std::string> recorded = RecordedLines(dir);
  ASSERT_GT(recorded.size(), 4u);
  const Hostile cases[] = {
      {"a line of 2 MiB",
       [](auto lines) {
         lines.insert(lines.begin() + 1, "{\"frame\":1,\"note\":\"" + std::string(2 << 20, 'a') + "\"}");
         return lines;
       },
       "line 2: longer than 1 MiB"},
      {"a first line of 2 MiB", [](auto) { return std::vector<std::string>{std::string(2 << 20, '[')}; },
       "line 1: longer than 1 MiB"},
      {"brackets nested 300 deep",
       [](auto lines) {
         lines.insert(lines.begin() + 1, std::string(300, '[') + std::string(300, ']'));
         return lines;
       },
       "line 2: nested deeper than 256 levels"},
      {"a pointer beyond float range", [](auto lines) { return Edited(lines, "\"x\":270.0", "\"x\":1e39"); },
       "a pointer event needs x and y"},
      {"a level number beyond 32 bits that would be cut to the level",
       [](auto lines) { return Edited(lines, "\"level\":2,", "\"level\":4294967298,"); },
       "level 4294967298 ended at frame "},
      {"a level end whose won was edited", [](auto lines) { return Edited(lines, "\"won\":true", "\"won\":false"); },
       "the level was lost in the recorded run, won here at level 1"},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.path / "hostile.jsonl";
    Write(file, c.make(recorded));
    run::Result r = run::Command("--replay '" + file.string() + "' --data-dir '" + (dir.path / c.name).string() + "'");
    EXPECT_EQ(r.status, 1) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 2000);
  }
}

TEST(ReplayReader, AReplayNeverTouchesThePlayersDataFolderNorWritesThroughALink) {
  run::TempDir dir("replay-folders");
  const std::vector<std::string> recorded = RecordedLines(dir);
  const fs::path file = dir.path / "run.jsonl";
  Write(file, recorded);

  // Without --data-dir: a folder of its own, so the player's is neither made, locked nor logged to.
  const fs::path home = dir.path / "home";
  const fs::path tmp = dir.path / "tmp";
  fs::create_directories(tmp);
  run::Result own =
      run::Command("--replay '" + file.string() + "'", "MR_CONTENT_DIR='" MR_CONTENT "' XDG_DATA_HOME='" +
                                                           home.string() + "' TMPDIR='" + tmp.string() + "'");
  EXPECT_EQ(own.status, 0) << own.output;
  EXPECT_NE(own.output.find("Replay matched: 2 level ends"), std::string::npos) << own.output;
  EXPECT_FALSE(fs::exists(home / "monster-race")) << own.output;
  EXPECT_TRUE(fs::is_empty(tmp)) << "its own folder was left behind";

  // The recorded progress is what a replay writes into its data folder.
  Write(file, Edited(recorded, "\"prefs\":null", "\"prefs\":\"{}\""));

  // A --data-dir whose prefs.json is a link leading nowhere: refused, and nothing written at its end.
  const fs::path data = dir.path / "data";
  fs::create_directories(data);
  fs::create_symlink(dir.path / "elsewhere.json", data / "prefs.json");
  run::Result linked = run::Command("--replay '" + file.string() + "' --data-dir '" + data.string() + "'");
  EXPECT_EQ(linked.status, 1) << linked.output;
  EXPECT_NE(linked.output.find("prefs.json exists; a replay needs an empty data folder"), std::string::npos)
      << linked.output;
  EXPECT_FALSE(fs::exists(dir.path / "elsewhere.json")) << "the recorded progress went through the link";
}

TEST(ReplayReader, TwoReplaysOfOneRecordingAtOnceBothPlay) {
  run::TempDir dir("replay-twice");
  const std::vector<std::string> recorded = RecordedLines(dir);
  const fs::path file = dir.path / "run.jsonl";
  Write(file, recorded);
  // Each without --data-dir: before, both took the player's folder and the second was locked out.
  const std::string env =
      "export MR_CONTENT_DIR='" MR_CONTENT "' XDG_DATA_HOME='" + (dir.path / "home").string() + "';";
  const run::Result both = run::Command("--replay '" + file.string() + "' > '" + (dir.path / "first.txt").string() +
                                            "' 2>&1 & '" MR_MONSTER_RACE "' --replay '" + file.string() +
                                            "'; second=$?; wait $!; first=$?; cat '" +
                                            (dir.path / "first.txt").string() + "'; echo \"statuses $first $second\"",
                                        env);
  EXPECT_NE(both.output.find("statuses 0 0"), std::string::npos) << both.output;
  size_t matched = 0;
  for (size_t at = both.output.find("Replay matched: 2 level ends"); at != std::string::npos;
       at = both.output.find("Replay matched: 2 level ends", at + 1))
    ++matched;
  EXPECT_EQ(matched, 2u) << both.output;
}
