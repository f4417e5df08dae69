// The monster-race command run as a newcomer would: bad arguments and bad content stop it with
// a clear message and an exit status, and leave the data folder alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr together
};

RunResult RunCommand(const std::string& args, const std::string& env = "") {
  std::string command = env + " '" MR_MONSTER_RACE "' " + args + " 2>&1";
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& tag) {
    path = fs::temp_directory_path() / ("mr-app-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};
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
  const char* cases[] = {"--bogus --headless", "--headless --levels", "--headless --levels zero", "--headless --seed -1",
                         "--headless --size 5x5", "--headless --data-dir"};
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
  RunResult r = RunCommand("--headless --data-dir '" + data.path.string() + "'", "MR_CONTENT_DIR='" + content.path.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("0_Broken.json"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(data.path / "prefs.json"));
}

TEST(CommandRun, MissingContentSaysWhereItLooked) {
  TempDir content("empty");
  RunResult r = RunCommand("--headless", "MR_CONTENT_DIR='" + content.path.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find(content.path.string()), std::string::npos) << r.output;
}
