// The files a run writes (its recording, its screenshot) can never be one of the game's own
// files nor anything but a regular file, and a recording that cannot be written ends the run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

namespace {
const char* kStoredProgress = R"({"LevelIndex": 4})";

struct Output {
  const char* name;
  std::string option;                                               // --record or --screenshot
  std::function<fs::path(const fs::path&, const fs::path&)> place;  // (test folder, data folder) -> output
  const char* message;
};

}  // namespace

TEST(Outputs, AnOutputOverTheGamesOwnFilesOrNotARegularFileIsRefusedAndNothingStoredChanges) {
  const Output cases[] = {
      {"the stored preferences", "--record", [](const fs::path&, const fs::path& d) { return d / "prefs.json"; },
       "is in the data folder"},
      {"the lock", "--record", [](const fs::path&, const fs::path& d) { return d / "lock"; }, "is in the data folder"},
      {"a new file in the data folder", "--record", [](const fs::path&, const fs::path& d) { return d / "run.jsonl"; },
       "is in the data folder"},
      {"a link to the stored preferences", "--record",
       [](const fs::path& t, const fs::path& d) {
         fs::create_symlink(d / "prefs.json", t / "link.jsonl");
         return t / "link.jsonl";
       },
       "is in the data folder"},
      {"a hard link to the stored preferences", "--record",
       [](const fs::path& t, const fs::path& d) {
         fs::create_hard_link(d / "prefs.json", t / "hard.jsonl");
         return t / "hard.jsonl";
       },
       "is the data folder's prefs.json"},
      {"a screenshot over the stored preferences", "--screenshot",
       [](const fs::path&, const fs::path& d) { return d / "prefs.json"; }, "is in the data folder"},
      {"a device", "--record", [](const fs::path&, const fs::path&) { return fs::path("/dev/full"); },
       "is not a regular file"},
      {"a pipe without a reader", "--record",
       [](const fs::path& t, const fs::path&) {
         ::mkfifo((t / "pipe").c_str(), 0600);
         return t / "pipe";
       },
       "is not a regular file"},
      {"a folder", "--record",
       [](const fs::path& t, const fs::path&) {
         fs::create_directories(t / "folder");
         return t / "folder";
       },
       "is not a regular file"},
  };
  for (const Output& c : cases) {
    SCOPED_TRACE(c.name);
    run::TempDir dir("outputs");
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << kStoredProgress;
    const fs::path target = c.place(dir.path, data);
    const std::string frame = c.option == "--screenshot" ? " --frame 3" : "";
    // `timeout` keeps a regression that blocks on the pipe from hanging the suite.
    run::Result r = run::Command("--headless --autoplay --levels 1 --data-dir '" + data.string() + "' " + c.option +
                                     " '" + target.string() + "'" + frame,
                                 "MR_CONTENT_DIR='" MR_CONTENT "' timeout 20");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.option + " " + target.string() + " " + c.message), std::string::npos) << r.output;
    EXPECT_EQ(ReadAll(data / "prefs.json"), kStoredProgress);
    EXPECT_FALSE(fs::exists(data / "logs")) << "the run started";
  }
}

TEST(Outputs, ARecordingThatCannotBeWrittenEndsTheRunWithOneLine) {
  run::TempDir dir("outputs-full");
  const fs::path file = dir.path / "run.jsonl";
  // A file size limit of 8 KiB stands in for a full disk: the recording's writes fail with EFBIG
  // (the signal the limit sends is ignored, so the write reports it).
  run::Result r = run::Command("--headless --autoplay --levels 20 --seed 3 --data-dir '" +
                                   (dir.path / "data").string() + "' --record '" + file.string() + "'",
                               "trap '' XFSZ; ulimit -f 16; MR_CONTENT_DIR='" MR_CONTENT "'");
  EXPECT_EQ(r.status, 1) << r.output;
  const std::string line = "cannot write the recording " + file.string() + ": File too large; the run stops";
  const size_t at = r.output.find(line);
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(line, at + 1), std::string::npos) << "said once";
  EXPECT_LT(run::Lines(r.output, {"Level "}).size(), 20u) << "the run went on";
}
