// The monster-race command run as a newcomer would: bad arguments and bad content stop it with
// a clear message and an exit status, and leave the data folder alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

namespace {
using RunResult = run::Result;
using run::TempDir;

RunResult RunCommand(const std::string& args, const std::string& env = "") { return run::Command(args, env); }
}  // namespace

TEST(CommandRun, HelpExitsZeroAndListsTheOptions) {
  RunResult r = RunCommand("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--headless", "--autoplay", "--levels", "--seed", "--data-dir", "--screenshot", "--size"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(CommandRun, BadArgumentsExitTwoWithAShortUsageAndTouchNothing) {
  TempDir data("args");
  fs::create_directories(data.path / "monster-race");
  fs::path prefs = data.path / "monster-race" / "prefs.json";
  std::ofstream(prefs) << R"({"LevelIndex": 7})";
  const char* cases[] = {"--bogus --headless",
                         "--headless --levels",
                         "--headless --levels zero",
                         "--headless --seed -1",
                         "--headless --size 5x5",
                         "--headless --data-dir",
                         "--headless --levels 4294967297",
                         "--headless --levels 99999999999",
                         "--headless --frames 4294967297",
                         "--headless --seed 18446744073709551616",
                         "--headless --screenshot a.png",
                         "--headless --frame 3",
                         "--headless --lang xx",
                         "--headless --lang",
                         "--headless --lang pt"};
  for (const char* args : cases) {
    SCOPED_TRACE(args);
    RunResult r = RunCommand(args, "XDG_DATA_HOME='" + data.path.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("usage: monster-race"), std::string::npos);
    EXPECT_LT(std::count(r.output.begin(), r.output.end(), '\n'), 4) << "the usage is short";
  }
  std::ifstream in(prefs);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, R"({"LevelIndex": 7})");
  EXPECT_EQ(std::distance(fs::directory_iterator(data.path / "monster-race"), fs::directory_iterator()), 1);
}

TEST(CommandRun, MalformedContentNamesTheFileAndExitsOne) {
  TempDir content("content"), data("data");
  fs::create_directories(content.path / "scenes");
  std::ofstream(content.path / "scenes" / "0_Broken.json") << R"({"objects": [ {"name": "A", )";
  RunResult r = RunCommand("--headless --data-dir '" + data.path.string() + "'",
                           "MR_CONTENT_DIR='" + content.path.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("0_Broken.json"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(data.path / "prefs.json"));
}

namespace {
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
// Every file under `folder` with its bytes, by path relative to it.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (!e.is_directory()) files[fs::relative(e.path(), folder).string()] = ReadText(e.path());
  return files;
}
size_t ErrorLines(const std::string& output) {
  size_t n = 0;
  for (size_t at = output.find("[error]"); at != std::string::npos; at = output.find("[error]", at + 1)) ++n;
  return n;
}
// Replaces the first occurrence of `from` (after `after`) in a shipped file's copy.
std::string Swap(std::string text, const std::string& from, const std::string& to, const std::string& after = "") {
  size_t at = text.find(from, text.find(after));
  return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}
}  // namespace

// A copy of the shipped content with one file damaged: the run stops with status 1 and one error
// line naming that file (and its place), before anything in the data folder is made or written:
// a folder that did not exist is still absent, and the files of one that a played run left are
// byte for byte the same, with none added (an empty one stays empty).
TEST(CommandRun, EachDamagedContentFileStopsTheRunNamingIt) {
  struct Case {
    const char* what;
    const char* file;  // under content/
    std::string (*damage)(const std::string&);
    const char* place;  // part of the error line after the file name
  };
  const Case cases[] = {
      {"truncated scene", "scenes/0_Startup.json", [](const std::string& t) { return t.substr(0, t.size() / 2); },
       "byte "},
      {"number beyond double range in a template", "templates/PlayerSlider.json",
       [](const std::string& t) { return Swap(t, "\"anchorMin\": [", "\"anchorMin\": [1e999, "); }, "number overflow"},
      {"number beyond double range in an asset", "assets/ElementFire.json",
       [](const std::string& t) { return Swap(t, "\"size\": [", "\"size\": [0.1e400, "); }, "number overflow"},
      {"object name given a number", "templates/FinishLine.json",
       [](const std::string& t) { return Swap(t, "\"name\": \"FinishLine\"", "\"name\": 12", "\"objects\""); },
       "/objects/0: \"name\" must be a text"},
      {"asset name given a number", "assets/FormFire1.json",
       [](const std::string& t) { return Swap(t, "\"name\": \"FormFire1\"", "\"name\": 12"); },
       "/name: \"name\" must be a text"},
      {"vector object missing a key", "templates/PlayerSlider.json",
       [](const std::string& t) { return Swap(t, "\"anchorMin\": [", "\"anchorMin\": {\"x\": 1}, \"unused\": ["); },
       "/anchorMin: missing \"y\""},
      {"scene nested 20000 deep", "scenes/0_Startup.json",
       [](const std::string& t) {
         std::string deep;
         for (int i = 0; i < 20000; ++i) deep += R"({"name": "N", "children": [)";
         for (int i = 0; i < 20000; ++i) deep += "]}";
         return Swap(t, "\"objects\": [", "\"objects\": [" + deep + ", ");
       },
       "nested deeper than 256 levels"},
      {"the game scene, loaded after the start-up scene", "scenes/1_Game.json",
       [](const std::string& t) { return Swap(t, "\"type\": \"GameManager\"", "\"type\": 7"); },
       "a component needs a \"type\" text"},
      {"an asset a headless run never loads", "assets/GrayscaleShader.json",
       [](const std::string& t) { return t.substr(0, t.size() - 4); }, "byte "},
      {"a language's table cut short", "texts/de.json", [](const std::string& t) { return t.substr(0, t.size() / 2); },
       "byte "},
      {"a text given a number", "texts/pt-BR.json",
       [](const std::string& t) { return Swap(t, "\"Play\": \"Jogar\"", "\"Play\": 7"); },
       "/texts/Play: the text must be a string"},
      {"a resource", "resources/LevelSetter.json",
       [](const std::string& t) { return Swap(t, "\"asset\": \"BlockFireGate\"", "\"asset\": \"NoSuchBlock\""); },
       "no asset \"NoSuchBlock\""},
  };
  // A data folder as a played level leaves it: progress, log, event log, lock file.
  TempDir played("damaged-played");
  {
    RunResult r = RunCommand("--headless --autoplay --levels 1 --seed 1 --data-dir '" + played.path.string() + "'",
                             "MR_CONTENT_DIR='" MR_CONTENT "'");
    ASSERT_EQ(r.status, 0) << r.output;
  }
  const std::map<std::string, std::string> before = Snapshot(played.path);
  for (const char* file : {"prefs.json", "lock", "logs/monster-race.log", "analytics/events.jsonl"})
    ASSERT_EQ(before.count(file), 1u) << file << " was not left by the played run";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir content("damaged");
    fs::copy(MR_CONTENT, content.path, fs::copy_options::recursive);
    const std::string damaged = c.damage(ReadText(content.path / c.file));
    ASSERT_FALSE(damaged.empty()) << "the damage found nothing to change";
    WriteText(content.path / c.file, damaged);
    enum Folder { kAbsent, kEmpty, kPlayed };
    for (const Folder folder : {kAbsent, kEmpty, kPlayed}) {
      SCOPED_TRACE(folder == kAbsent  ? "no data folder yet"
                   : folder == kEmpty ? "an empty data folder"
                                      : "data folder of a played run");
      TempDir parent("damaged-data");
      const fs::path data = parent.path / "monster-race";
      if (folder == kEmpty) fs::create_directory(data);
      if (folder == kPlayed) fs::copy(played.path, data, fs::copy_options::recursive);
      RunResult r = RunCommand("--headless --autoplay --levels 2 --seed 1 --data-dir '" + data.string() + "'",
                               "MR_CONTENT_DIR='" + content.path.string() + "'");
      EXPECT_EQ(r.status, 1) << r.output;
      const std::string named = "[error] " + (content.path / c.file).string() + ": ";
      const size_t line = r.output.find(named);
      ASSERT_NE(line, std::string::npos) << r.output;
      EXPECT_NE(r.output.find(c.place, line), std::string::npos) << r.output;
      EXPECT_EQ(ErrorLines(r.output), 1u) << r.output;
      if (folder == kAbsent) {
        EXPECT_FALSE(fs::exists(data));
      } else {
        ASSERT_TRUE(fs::is_directory(data));
        const std::map<std::string, std::string> none;
        EXPECT_EQ(Snapshot(data), folder == kPlayed ? before : none);
      }
    }
  }
}

TEST(CommandRun, MissingContentSaysWhereItLooked) {
  TempDir content("empty");
  RunResult r = RunCommand("--headless", "MR_CONTENT_DIR='" + content.path.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find(content.path.string()), std::string::npos) << r.output;
}

TEST(CommandRun, MissingContentNamesEveryPlaceTriedAndMakesNoDataFolder) {
  TempDir dir("no-content");
  const fs::path data = dir.path / "data";
  RunResult given = RunCommand("--headless --autoplay --levels 1 --data-dir '" + data.string() + "'",
                               "MR_CONTENT_DIR='" + (dir.path / "nowhere").string() + "'");
  EXPECT_EQ(given.status, 1) << given.output;
  EXPECT_NE(given.output.find("no scenes found under " + (dir.path / "nowhere").string() + " (MR_CONTENT_DIR)"),
            std::string::npos)
      << given.output;
  EXPECT_FALSE(fs::exists(data)) << "the data folder was made for a run that could not start";

  // A copy of the program far from any content/ folder looks beside and above itself, then here.
  fs::create_directories(dir.path / "bin");
  fs::create_directories(dir.path / "here");
  fs::copy_file(MR_MONSTER_RACE, dir.path / "bin" / "monster-race");
  RunResult found = run::Command("--headless --autoplay --levels 1 --data-dir '" + data.string() + "'",
                                 "cd '" + (dir.path / "here").string() + "' && env -u MR_CONTENT_DIR",
                                 dir.path / "bin" / "monster-race");
  EXPECT_EQ(found.status, 1) << found.output;
  for (const fs::path& place : {dir.path / "bin" / "content", dir.path / "content", dir.path / "here" / "content"})
    EXPECT_NE(found.output.find(" " + place.string()), std::string::npos) << place << "\n" << found.output;
  EXPECT_NE(found.output.find("MR_CONTENT_DIR"), std::string::npos) << found.output;
  EXPECT_FALSE(fs::exists(data));
}

namespace {
std::vector<std::string> ResultLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.rfind("Level ", 0) == 0 || line.rfind("Summary:", 0) == 0) lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

RunResult Autoplay(const fs::path& data, int levels, int seed) {
  return RunCommand("--headless --autoplay --levels " + std::to_string(levels) + " --seed " + std::to_string(seed) +
                        " --data-dir '" + data.string() + "'",
                    "MR_CONTENT_DIR='" MR_CONTENT "'");
}
}  // namespace

TEST(CommandRun, AutoplayWinsFiveLevelsStoresTheCounterAndReportsEachLevel) {
  TempDir data("five");
  RunResult r = Autoplay(data.path, 5, 1);
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::string> lines = ResultLines(r.output);
  ASSERT_EQ(lines.size(), 6u) << r.output;
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(lines[size_t(i)].rfind("Level " + std::to_string(i + 1) + ": won in ", 0), 0u) << lines[size_t(i)];
  EXPECT_EQ(lines[5].rfind("Summary: 5 levels played, 5 won, 0 lost", 0), 0u) << lines[5];

  std::string prefs = ReadAll(data.path / "prefs.json");
  EXPECT_NE(prefs.find("\"LevelIndex\": 5"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("\"level_progress\": 6"), std::string::npos) << prefs;
  // The headless run stills the figures for itself; the player's motion setting is not touched.
  EXPECT_EQ(prefs.find("ReducedMotion"), std::string::npos) << prefs;

  std::string events = ReadAll(data.path / "analytics" / "events.jsonl");
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    std::string n = std::to_string(level);
    EXPECT_NE(events.find(R"("name":"level_start","parameters":{"level":")" + n + "\"}"), std::string::npos);
    EXPECT_NE(events.find(R"("name":"level_finish","parameters":{"level":")" + n + R"(","result":"win","time":")"),
              std::string::npos);
  }
  EXPECT_EQ(events.find("\"result\":\"lose\""), std::string::npos);
  EXPECT_NE(events.find("\"progress\":\"100%\""), std::string::npos);

  // A second run goes on from where the first stopped.
  RunResult again = Autoplay(data.path, 1, 1);
  ASSERT_EQ(again.status, 0) << again.output;
  std::vector<std::string> next = ResultLines(again.output);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front().rfind("Level 6: ", 0), 0u) << next.front();
}

TEST(CommandRun, TheSameSeedGivesTheSameResultLines) {
  TempDir a("seed-a"), b("seed-b");
  RunResult first = Autoplay(a.path, 3, 7), second = Autoplay(b.path, 3, 7);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  EXPECT_EQ(ResultLines(first.output), ResultLines(second.output));
  EXPECT_EQ(ResultLines(first.output).size(), 4u);
}

namespace {
int WonOf(const std::string& output) {
  std::vector<std::string> lines = ResultLines(output);
  if (lines.empty()) return -1;
  // "Summary: 30 levels played, W won, ..."
  const std::string& s = lines.back();
  size_t played = s.find("played, ");
  return played == std::string::npos ? -1 : std::atoi(s.c_str() + played + 8);
}
}  // namespace

TEST(CommandRun, SkillMattersOverThirtyLevels) {
  struct Case {
    const char* mode;
    int seed;
  };
  for (Case c : {Case{"smart", 11}, Case{"random", 11}}) {
    SCOPED_TRACE(c.mode);
    TempDir data(std::string("balance-") + c.mode);
    RunResult r = RunCommand(std::string("--headless --autoplay ") + c.mode + " --levels 30 --seed " +
                                 std::to_string(c.seed) + " --data-dir '" + data.path.string() + "'",
                             "MR_CONTENT_DIR='" MR_CONTENT "'");
    ASSERT_EQ(r.status, 0);
    int won = WonOf(r.output);
    if (std::string(c.mode) == "smart") EXPECT_GE(won, 27);
    else EXPECT_LE(won, 13);
    EXPECT_GE(won, 0);
  }
}

// The stored counter as the game meets it: integral values are taken as they are (5.0 with a
// warning), anything else starts from the first level with a warning that shows the value; at the
// largest value a win keeps it.
TEST(CommandRun, TheStoredCounterIsTakenOrRefusedWithAWarning) {
  struct Case {
    const char* stored;
    const char* firstLevel;  // the first result line's start
    const char* afterWin;    // the stored counter after one won level
    const char* warning;     // part of a warning, or "" for none
  };
  const Case cases[] = {
      {"41", "Level 42: won", "\"LevelIndex\": 42", ""},
      {"\"12\"", "Level 1: won", "\"LevelIndex\": 1", "\"LevelIndex\" is \"12\""},
      {"5.0", "Level 6: won", "\"LevelIndex\": 6", "\"LevelIndex\" is 5.0, a number with an integral value; read as 5"},
      {"5.5", "Level 1: won", "\"LevelIndex\": 1", "\"LevelIndex\" is 5.5"},
      {"2147483647.0", "Level 2147483648: won", "\"LevelIndex\": 2147483647", "\"LevelIndex\" is 2147483647.0"},
      {"4294967301.0", "Level 1: won", "\"LevelIndex\": 1", "\"LevelIndex\" is 4294967301.0"},
      {"-6.0", "Level 1: won", "\"LevelIndex\": 1", "\"LevelIndex\" is -6, not a level"},
      {"-6", "Level 1: won", "\"LevelIndex\": 1", "\"LevelIndex\" is -6"},
      {"4294967301", "Level 1: won", "\"LevelIndex\": 1", "\"LevelIndex\" is 4294967301"},
      {"2147483647", "Level 2147483648: won", "\"LevelIndex\": 2147483647", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TempDir data("counter");
    std::ofstream(data.path / "prefs.json") << "{\"LevelIndex\": " << c.stored << ", \"Keep\": \"me\"}";
    RunResult r = Autoplay(data.path, 1, 1);
    ASSERT_EQ(r.status, 0) << r.output;
    std::vector<std::string> lines = ResultLines(r.output);
    ASSERT_FALSE(lines.empty()) << r.output;
    EXPECT_EQ(lines[0].rfind(c.firstLevel, 0), 0u) << lines[0];
    if (*c.warning) {
      EXPECT_NE(r.output.find(c.warning), std::string::npos) << r.output;
    }
    const std::string prefs = ReadAll(data.path / "prefs.json");
    EXPECT_NE(prefs.find(c.afterWin), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"Keep\": \"me\""), std::string::npos) << prefs;
  }
}

namespace {
// Starts the game on `data` in the background; it runs until killed.
pid_t StartGame(const fs::path& data) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("MR_CONTENT_DIR", MR_CONTENT, 1);
    int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(MR_MONSTER_RACE, MR_MONSTER_RACE, "--headless", "--frames", "2000000000", "--data-dir", data.c_str(),
          nullptr);
    _exit(127);
  }
  return pid;
}

// True once some process holds an advisory lock on `path` (probed without keeping it).
bool HeldLocked(const fs::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}
bool Locked(const fs::path& data) { return HeldLocked(data / "lock", O_RDWR); }
}  // namespace

// One game per data folder: a second is refused while the first runs, touching nothing, and a
// folder whose holder was killed with SIGKILL is usable again at once.
TEST(CommandRun, ASecondGameOnTheSameDataFolderIsRefused) {
  TempDir data("lock");
  pid_t first = StartGame(data.path);
  ASSERT_GT(first, 0);
  for (int i = 0; i < 500 && !Locked(data.path); ++i) usleep(10000);
  ASSERT_TRUE(Locked(data.path));
  std::ofstream(data.path / "prefs.json") << R"({"LevelIndex": 7})";
  RunResult second = Autoplay(data.path, 1, 1);
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("another game is using the data folder " + data.path.string()), std::string::npos)
      << second.output;
  EXPECT_EQ(ReadAll(data.path / "prefs.json"), R"({"LevelIndex": 7})");

  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  RunResult after = Autoplay(data.path, 1, 1);
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_NE(ReadAll(data.path / "prefs.json").find("\"LevelIndex\": 8"), std::string::npos);
}

namespace {
bool FolderLocked(const fs::path& data) { return HeldLocked(data, O_RDONLY | O_DIRECTORY); }
}  // namespace

// Whatever happens to the lock file, the folder's own lock keeps a second game out.
TEST(CommandRun, ASecondGameIsRefusedWhateverBecameOfTheLockFile) {
  struct Case {
    const char* name;
    bool before;  // done before the first game starts, else while it runs
    void (*act)(const fs::path& lock);
  };
  const Case cases[] = {
      {"a folder where the lock file goes", true, [](const fs::path& l) { fs::create_directories(l); }},
      {"the lock file deleted under the running game", false, [](const fs::path& l) { fs::remove(l); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir data("lock-gone");
    if (c.before) c.act(data.path / "lock");
    // Written before the first game reads it, so only the second could change it.
    std::ofstream(data.path / "prefs.json") << R"({"LevelIndex": 7})";
    pid_t first = StartGame(data.path);
    ASSERT_GT(first, 0);
    for (int i = 0; i < 500 && !FolderLocked(data.path); ++i) usleep(10000);
    EXPECT_TRUE(FolderLocked(data.path));
    if (!c.before) c.act(data.path / "lock");
    RunResult second = Autoplay(data.path, 1, 1);
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("another game is using the data folder " + data.path.string()), std::string::npos)
        << second.output;
    EXPECT_NE(ReadAll(data.path / "prefs.json").find(R"("LevelIndex": 7)"), std::string::npos);
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
  }
}

// The cap on frames without a level end counts from the last level end, not from the start: an
// autoplay run without --levels plays on past what the cap would allow for the whole run.
TEST(CommandRun, AutoplayWithoutALevelCountPlaysOnUntilStopped) {
  TempDir data("endless");
  RunResult r = RunCommand("--headless --autoplay --frames 40000 --seed 1 --data-dir '" + data.path.string() + "'",
                           "MR_CONTENT_DIR='" MR_CONTENT "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("no level ended"), std::string::npos) << r.output;
  EXPECT_GT(ResultLines(r.output).size(), 25u) << r.output;  // more than 18000 frames of levels
}

// A headless screenshot is taken through the offscreen driver; a file that could not be written
// or a frame the run never reaches is reported as a failure, never as success.
TEST(CommandRun, AHeadlessScreenshotIsWrittenOrTheRunFails) {
  TempDir data("shot");
  const fs::path png = data.path / "frame.png";
  // The GL driver keeps allocations to exit, which a sanitizer build would report as leaks (as
  // for the render tests).
  const std::string content = "MR_CONTENT_DIR='" MR_CONTENT "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
  RunResult r = RunCommand("--headless --screenshot '" + png.string() + "' --frame 3 --data-dir '" +
                               (data.path / "d").string() + "'",
                           content);
#if MR_HAVE_RENDER
  EXPECT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(fs::exists(png)) << r.output;
  EXPECT_EQ(ReadAll(png).substr(1, 3), "PNG");
  RunResult unwritable = RunCommand("--headless --screenshot /nonexistent/dir/f.png --frame 3 --data-dir '" +
                                        (data.path / "d").string() + "'",
                                    content);
  EXPECT_EQ(unwritable.status, 1) << unwritable.output;
  EXPECT_NE(unwritable.output.find("/nonexistent/dir/f.png"), std::string::npos) << unwritable.output;
#else
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("--screenshot needs the window build"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(png));
#endif
}

// A data folder that cannot be made is said once per run, and the game still plays (it stores
// nothing, and says so).
TEST(CommandRun, AnUnusableDataFolderIsReportedOnceAndTheGamePlays) {
  TempDir data("unusable");
  std::ofstream(data.path / "plain") << "a file where the data folder would go";
  RunResult r =
      RunCommand("--headless --autoplay --levels 2 --seed 1 --data-dir '" + (data.path / "plain" / "d").string() + "'",
                 "MR_CONTENT_DIR='" MR_CONTENT "'");
  EXPECT_EQ(r.status, 0) << r.output;
  size_t count = 0;
  for (size_t at = r.output.find("progress is not saved"); at != std::string::npos;
       at = r.output.find("progress is not saved", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << r.output;
  EXPECT_NE(r.output.find("progress is not saved: " + (data.path / "plain" / "d").string() + ": Not a directory"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(ResultLines(r.output).size(), 3u) << r.output;
  EXPECT_NE(r.output.find(" s of game time, progress not saved\n"), std::string::npos) << r.output;
  // The one line says it all: nothing else complains about what cannot be written there.
  EXPECT_EQ(r.output.find("[error] Stored preferences"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("analytics event log"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("cannot be locked"), std::string::npos) << r.output;
}

TEST(CommandRun, WithNoHomeAndTheCurrentFolderGoneTheGamePlaysWithoutSaving) {
  TempDir data("no-home");
  const fs::path gone = data.path / "gone";
  fs::create_directories(gone);
  RunResult r = RunCommand("--headless --autoplay --levels 1 --seed 1",
                           "cd '" + gone.string() + "' && rmdir '" + gone.string() +
                               "' && env -u HOME -u XDG_DATA_HOME MR_CONTENT_DIR='" MR_CONTENT "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("progress is not saved: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(", progress not saved\n"), std::string::npos) << r.output;
}

TEST(CommandRun, ARunThatSavesSaysNothingOfSaving) {
  TempDir data("saving");
  RunResult r = RunCommand("--headless --autoplay --levels 1 --seed 1 --data-dir '" + data.path.string() + "'",
                           "MR_CONTENT_DIR='" MR_CONTENT "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("not saved"), std::string::npos) << r.output;
}
