// Record and replay through the real command: a recorded run plays back to the same lines and
// hashes, and a changed content folder, a cut-off file, a malformed line or changed input each
// stop the replay with status 1 and a message that says where.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/persistence/GhostFile.h"

#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

namespace {
// Line prefixes that a replay must repeat exactly. The closing "Replay matched" line is not among
// them and is checked on its own.
const std::vector<std::string> kCompared = {"Level ", "Summary:", "State after level "};

struct Recorded {
  run::Result result;
  fs::path file;
};

// The data folder is named after the bot, so recording twice with one bot in the same dir
// continues from the progress the first run stored, and the second recording goes to the same file
// path.
Recorded Record(const run::TempDir& dir, const std::string& bot, int levels, int seed) {
  Recorded r;
  r.file = dir.path / (bot + ".jsonl");
  r.result = run::Command("--headless --autoplay " + bot + " --levels " + std::to_string(levels) + " --seed " +
                          std::to_string(seed) + " --data-dir '" + (dir.path / ("data-" + bot)).string() +
                          "' --record '" + r.file.string() + "'");
  return r;
}

// `extra` is appended to the command as it stands, so paths in it must already be quoted. Without
// a --data-dir in it the replay uses a temporary folder.
run::Result Replay(const fs::path& file, const std::string& extra = "") {
  return run::Command("--replay '" + file.string() + "' " + extra);
}
}  // namespace

TEST(Replay, ARecordedRunReplaysWithTheSameLinesHashesAndStoredProgress) {
  run::TempDir dir("replay-same");
  for (const char* bot : {"smart", "human", "random"}) {
    SCOPED_TRACE(bot);
    Recorded rec = Record(dir, bot, 3, 5);
    ASSERT_EQ(rec.result.status, 0) << rec.result.output;
    std::vector<std::string> recorded = run::Lines(rec.result.output, kCompared);
    // Three levels must give three state lines; without this, two empty lists could pass as equal
    // below.
    ASSERT_EQ(run::Lines(rec.result.output, {"State after level "}).size(), 3u) << rec.result.output;
    // A folder not used before, since a replay refuses one that already holds a prefs.json.
    const fs::path data = dir.path / (std::string("replayed-") + bot);
    run::Result again = Replay(rec.file, "--data-dir '" + data.string() + "'");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(run::Lines(again.output, kCompared), recorded);
    EXPECT_NE(again.output.find("Replay matched: 3 level ends"), std::string::npos) << again.output;
    // Compared as parsed JSON, so spacing and key order do not count, only the stored values.
    nlohmann::json before = nlohmann::json::parse(ReadAll(dir.path / ("data-" + std::string(bot)) / "prefs.json"));
    nlohmann::json after = nlohmann::json::parse(ReadAll(data / "prefs.json"));
    EXPECT_EQ(after, before);
  }
}

TEST(Replay, ARunFromStoredProgressReplaysFromItAndNeverWritesOverAPlayersProgress) {
  run::TempDir dir("replay-progress");
  ASSERT_EQ(Record(dir, "smart", 2, 3).result.status, 0);  // data-smart now holds two levels won
  // Same bot and dir, so this run starts from data-smart with two levels won and its first level
  // line must be "Level 3: ".
  Recorded second = Record(dir, "smart", 2, 3);
  ASSERT_EQ(second.result.status, 0) << second.result.output;
  std::vector<std::string> recorded = run::Lines(second.result.output, kCompared);
  ASSERT_FALSE(recorded.empty());
  EXPECT_EQ(recorded.front().rfind("Level 3: ", 0), 0u) << recorded.front();

  run::Result again = Replay(second.file);  // a temporary data folder seeded from the recording
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(run::Lines(again.output, kCompared), recorded);

  const fs::path prefs = dir.path / "data-smart" / "prefs.json";
  // Kept as raw text: after the refusal the file must be the same byte for byte, not just equal in
  // its values.
  const std::string stored = ReadAll(prefs);
  // Points the replay at the very folder the recording was made in, which holds real progress.
  run::Result refused = Replay(second.file, "--data-dir '" + prefs.parent_path().string() + "'");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("needs an empty data folder"), std::string::npos) << refused.output;
  EXPECT_EQ(ReadAll(prefs), stored);
}

TEST(Replay, ChangedContentIsRefusedBeforeTheFirstFrame) {
  run::TempDir dir("replay-content");
  Recorded rec = Record(dir, "smart", 1, 2);
  ASSERT_EQ(rec.result.status, 0);
  const fs::path content = dir.path / "content";
  // Works on a copy, because the content folder is shared with the other tests.
  fs::copy(MR_CONTENT, content, fs::copy_options::recursive);
  fs::path scene;
  // Keeps the last .json file the walk meets; which one it is does not matter, as a change to a
  // single file must be enough.
  for (const auto& e : fs::recursive_directory_iterator(content))
    if (e.is_regular_file() && e.path().extension() == ".json") scene = e.path();
  ASSERT_FALSE(scene.empty());
  // A newline at the end leaves the JSON's meaning as it was, so the replay has to notice a change
  // in the file's text, not in its values.
  std::ofstream(scene, std::ios::app) << "\n";
  run::Result r = run::Command("--replay '" + rec.file.string() + "'", "MR_CONTENT_DIR='" + content.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("content differs"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("level 1, frame 0"), std::string::npos) << r.output;
  EXPECT_TRUE(run::Lines(r.output).empty()) << "nothing was played";
}

TEST(Replay, ChangedInputSaysAtWhichLevelAndFrameTheRunLeftTheRecording) {
  run::TempDir dir("replay-diverge");
  Recorded rec = Record(dir, "smart", 3, 4);
  ASSERT_EQ(rec.result.status, 0);
  std::vector<std::string> lines = run::FileLines(rec.file);
  // Drop the taps of the second level: it plays out differently from there on.
  int firstLevelEnd = -1;
  std::vector<std::string> changed;
  for (const std::string& l : lines) {
    nlohmann::json j = nlohmann::json::parse(l);
    // Takes the frame of the first line with a "level" key, the end of level one. Until it is
    // found firstLevelEnd stays -1 and nothing is dropped.
    if (j.contains("level") && firstLevelEnd < 0) firstLevelEnd = j["frame"];
    // Drops only event lines strictly between 120 and 400 frames after that end: with an end at
    // frame 1000, those of frames 1121 to 1399. Level lines have to stay, as they are what the
    // replay is compared with.
    if (firstLevelEnd >= 0 && j.contains("event") && changed.size() < lines.size() &&
        j["frame"] > firstLevelEnd + 120 && j["frame"] < firstLevelEnd + 400)
      continue;
    changed.push_back(l);
  }
  // Makes sure some events really fell in that window; an unchanged recording would replay without
  // diverging.
  ASSERT_LT(changed.size(), lines.size());
  const fs::path file = dir.path / "changed.jsonl";
  run::WriteLines(file, changed);
  run::Result r = Replay(file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("level 2"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("frame "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Replay matched"), std::string::npos) << r.output;
  // The first level still matched.
  EXPECT_EQ(run::Lines(r.output, {"Level 1:"}), run::Lines(rec.result.output, {"Level 1:"}));
}

TEST(Replay, ACutOffRecordingPlaysUpToTheCutAndSaysSo) {
  run::TempDir dir("replay-cut");
  Recorded rec = Record(dir, "smart", 3, 6);
  ASSERT_EQ(rec.result.status, 0);
  std::vector<std::string> lines = run::FileLines(rec.file);
  ASSERT_GT(lines.size(), 12u);
  // Cut after the first level's end line and into the next line, as a crash while writing it.
  size_t levelLine = 0;
  while (levelLine < lines.size() && lines[levelLine].find("\"level\"") == std::string::npos) ++levelLine;
  // There must be a line after the level end, since half of it is written below.
  ASSERT_LT(levelLine + 1, lines.size());
  std::vector<std::string> kept(lines.begin(), lines.begin() + long(levelLine) + 1);
  const fs::path file = dir.path / "cut.jsonl";
  run::WriteLines(file, kept);
  // Appended without a newline, so the file ends in the middle of a line: of 40 characters, the
  // first 20 are there.
  std::ofstream(file, std::ios::app) << lines[levelLine + 1].substr(0, lines[levelLine + 1].size() / 2);
  run::Result r = Replay(file);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("without its end line"), std::string::npos) << r.output;
  // Every level line of the replay is compared with only "Level 1:" of the recording, so a second
  // level being played would fail here too.
  EXPECT_EQ(run::Lines(r.output, {"Level "}), run::Lines(rec.result.output, {"Level 1:"})) << "played up to the cut";
}

TEST(Replay, AMalformedLineIsNamedAndNothingIsPlayed) {
  run::TempDir dir("replay-bad");
  Recorded rec = Record(dir, "smart", 1, 8);
  ASSERT_EQ(rec.result.status, 0);
  const std::vector<std::string> lines = run::FileLines(rec.file);
  ASSERT_GT(lines.size(), 5u);
  struct Case {
    size_t line;  // zero-based
    std::string text, message;
  };
  // The rows at index 0 replace the header; those at index 2 leave it valid and break a later
  // line. The row with frame 0 is well formed by itself and is refused only because the line
  // before it has a later frame.
  const Case cases[] = {
      {0, R"({"seed":1})", "line 1: not a monster-race replay header"},
      {0, R"({"monster-race-replay":1,"seed":1,"content":"x","width":5,"height":960})",
       "line 1: the header needs a width"},
      {2, R"({"frame": oops)", "line 3: not a JSON object"},
      {2, R"([1, 2])", "line 3: not a JSON object"},
      {2, R"({"frame":40,"event":"jump","x":1,"y":2})", "line 3: unknown event"},
      {2, R"({"frame":40,"event":"down","x":1})", "line 3: a pointer event needs x and y"},
      {2, R"({"frame":-3,"event":"down","x":1,"y":1})", "line 3: needs a frame number"},
      {2, R"({"frame":0,"event":"down","x":1,"y":1})", "line 3: frame 0 comes after frame"},
      {2, R"({"frame":40,"level":1})", "line 3: a level line needs"},
      {2, R"({"frame":40,"dt":"fast"})", "line 3: dt must be seconds"},
      {2, R"({"frame":40})", "line 3: neither"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new copy for each case, so that a file holds one bad line and the message can only be
    // about that one.
    std::vector<std::string> changed = lines;
    changed[c.line] = c.text;
    const fs::path file = dir.path / "bad.jsonl";
    run::WriteLines(file, changed);
    run::Result r = Replay(file);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_TRUE(run::Lines(r.output).empty()) << r.output;
  }
  run::Result missing = Replay(dir.path / "none.jsonl");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;
}

TEST(Replay, WithoutADataFolderItsTemporaryFolderGoesUnderTmpdir) {
  run::TempDir dir("replay-tmpdir");
  Recorded rec = Record(dir, "smart", 1, 2);
  ASSERT_EQ(rec.result.status, 0) << rec.result.output;
  // Only named, never created, so a temporary folder cannot be made in it.
  const fs::path missing = dir.path / "no-such-folder";
  run::Result refused = run::Command("--replay '" + rec.file.string() + "'",
                                     "MR_CONTENT_DIR='" MR_CONTENT "' TMPDIR='" + missing.string() + "'");
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("cannot make a temporary data folder under " + missing.string()), std::string::npos)
      << refused.output;
  const fs::path tmp = dir.path / "tmp";
  fs::create_directories(tmp);
  // The same recording with a TMPDIR that exists plays through, which shows that the refusal above
  // came from the folder and not from the recording.
  run::Result played = run::Command("--replay '" + rec.file.string() + "'",
                                    "MR_CONTENT_DIR='" MR_CONTENT "' TMPDIR='" + tmp.string() + "'");
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("Replay matched: 1 level ends"), std::string::npos) << played.output;
}

// The ghost of the best run and the reduced-motion setting only change the looks: a run recorded
// with either replays to the same lines and hashes with the other, and with ghosts of every level
// racing beside it (the human-like bot's many mistakes shake the camera and grey the picture, and
// its many switches squash the racer only where motion is on).
TEST(Replay, GhostsAndReducedMotionChangeNothingInTheRace) {
  run::TempDir dir("replay-looks");
  // Records once with each motion setting, so the flip is tested in both directions.
  for (const int recordedReduced : {0, 1}) {
    SCOPED_TRACE(recordedReduced);
    const fs::path data = dir.path / ("data-" + std::to_string(recordedReduced));
    const fs::path ghosts = dir.path / ("ghosts-" + std::to_string(recordedReduced));
    fs::create_directories(data);
    // Written before the recording starts, so the run plays with these settings and they end up in
    // the recording's header, where they are checked below.
    std::ofstream(data / "prefs.json") << nlohmann::json{{"ReducedMotion", recordedReduced}, {"Ghost", 0}}.dump();
    // A kept run for each level the recording plays, racing at a pace of its own.
    for (const fs::path& folder : {data, ghosts}) {
      // Levels count from zero here: the two levels recorded are 0 and 1.
      for (int32_t level = 0; level < 2; ++level) {
        GhostRun run;
        run.level = level;
        run.seconds = 12;
        // Runs to 120 inclusive, giving 121 samples: distances from 0 to 144 in steps of 1.2, with
        // types going 0, 1, 2, 0 and so on.
        for (int k = 0; k <= 120; ++k) {
          run.distances.push_back(1.2f * float(k));
          run.types.push_back(k % 3);
        }
        // Also creates the `ghosts` folder itself, which nothing above has made.
        fs::create_directories(GhostFile::PathFor(folder, level).parent_path());
        std::ofstream(GhostFile::PathFor(folder, level)) << GhostFile::Encode(run);
      }
    }
    const fs::path file = dir.path / ("looks-" + std::to_string(recordedReduced) + ".jsonl");
    const run::Result recorded =
        run::Command("--headless --autoplay human --miss-rate 0.3 --levels 2 --seed 11 --data-dir '" + data.string() +
                     "' --record '" + file.string() + "'");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    const std::vector<std::string> lines = run::Lines(recorded.output, kCompared);
    ASSERT_EQ(run::Lines(recorded.output, {"State after level "}).size(), 2u) << recorded.output;

    // The same recording with the other motion setting and the ghosts off.
    std::ifstream in(file);
    std::string header, rest, line;
    // The header is read apart from the rest, as only its settings change; all later lines are
    // carried over as they are.
    std::getline(in, header);
    int presses = 0;
    while (std::getline(in, line)) {
      rest += line + "\n";
      // Adds one for each line that holds a press, as the comparison counts as 0 or 1.
      presses += line.find(R"("event":"down")") != std::string::npos;
    }
    // Enough switches that a squash with a hand in the race would have shown.
    EXPECT_GE(presses, 10);
    nlohmann::json head = nlohmann::json::parse(header);
    // The header stores the preferences as a string that itself holds JSON, so they need a second
    // parse here and a dump() back into a string below.
    nlohmann::json prefs = nlohmann::json::parse(head["prefs"].get<std::string>());
    ASSERT_EQ(prefs["ReducedMotion"], recordedReduced);
    // Swaps the setting: 0 becomes 1 and 1 becomes 0.
    prefs["ReducedMotion"] = 1 - recordedReduced;
    prefs["Ghost"] = 1;
    head["prefs"] = prefs.dump();
    const fs::path flipped = dir.path / ("flipped-" + std::to_string(recordedReduced) + ".jsonl");
    // `rest` already has a newline after each line, so only the header needs one.
    std::ofstream(flipped) << head.dump() << "\n" << rest;

    // The recording's own `data` folder is not used for a replay, as its prefs.json would have it
    // refused. The first and last runs get a temporary folder, so only the middle one finds kept
    // ghosts.
    for (const auto& [name, args] : std::vector<std::pair<std::string, std::string>>{
             {"as recorded, no ghosts", "--replay '" + file.string() + "'"},
             {"as recorded, with ghosts", "--replay '" + file.string() + "' --data-dir '" + ghosts.string() + "'"},
             {"flipped", "--replay '" + flipped.string() + "'"}}) {
      SCOPED_TRACE(name);
      const run::Result again = run::Command(args);
      EXPECT_EQ(again.status, 0) << again.output;
      // All three are held against the lines of the one recorded run, so a setting or ghost that
      // touched the race would show as a different result or state hash.
      EXPECT_EQ(run::Lines(again.output, kCompared), lines);
      EXPECT_NE(again.output.find("Replay matched: 2 level ends"), std::string::npos) << again.output;
    }
  }
}
