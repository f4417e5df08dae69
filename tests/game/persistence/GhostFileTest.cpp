/*
 * Checks that a recorded run goes to disk and comes back, and that a run or file that cannot be
 * used is refused with a warning. Runs are built in memory, handed to GhostFile::Save and read
 * back by GhostFile::Load from a folder private to the test. Saving goes through the shared
 * FileWriter, so a test calls Drain before it looks at the disk. The test of unusable contents
 * bypasses Save and puts the bytes in place itself.
 */
#include "game/persistence/GhostFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/FileWriter.h"
#include "platform/core/Log.h"
#include "tests/common/Files.h"

namespace fs = std::filesystem;

namespace {
// Makes the parent folder first, because a stream does not create one and no Save may have run
// yet. The stream is a temporary, so it is flushed and closed before the function returns and a
// Load may follow at once.
void WriteFile(const fs::path& path, const std::string& contents) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

// A run of `samples` samples at a steady pace, switching type halfway.
GhostRun Steady(int32_t level, std::size_t samples, float pace = 1.5f) {
  GhostRun run;
  run.level = level;
  run.seconds = float(samples) * GhostRun::kSampleSeconds;
  for (std::size_t k = 0; k < samples; ++k) {
    run.distances.push_back(pace * float(k));
    // The integer division gives the odd sample to the second half: of 123 samples, 0 to 60 have
    // type 2 and 61 to 122 have type 0.
    run.types.push_back(k < samples / 2 ? 2 : 0);
  }
  return run;
}

class GhostFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_Root = fs::temp_directory_path() / ("mr_ghost_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_Root);
    fs::create_directories(m_Root);
  }
  void TearDown() override {
    // Writes still queued must finish before the folder goes, or they could land in it during or
    // after the removal.
    FileWriter::Shared().Drain();
    fs::remove_all(m_Root);
  }
  fs::path m_Root;
};
}  // namespace

TEST_F(GhostFileTest, ASavedRunLoadsBackAsItWasToTheHundredth) {
  GhostRun run = Steady(4, 123);
  // 10.126 should come back as about 10.13, which is 0.004 off and so inside the 0.005 tolerance
  // below. It also stays between its neighbours 9 and 12, since distances that go backwards are
  // refused on load.
  run.distances[7] = 10.126f;  // kept to two decimals
  run.distances[8] = 12.0f;
  ASSERT_TRUE(GhostFile::Save(m_Root, run));
  FileWriter::Shared().Drain();
  // File names count levels from one while the code counts from zero, so level 4 is level-5.json.
  EXPECT_TRUE(fs::is_regular_file(m_Root / "ghosts" / "level-5.json"));
  const std::optional<GhostRun> back = GhostFile::Load(m_Root, 4);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->level, 4);
  EXPECT_NEAR(back->seconds, run.seconds, 0.005f);
  ASSERT_EQ(back->distances.size(), run.distances.size());
  for (std::size_t k = 0; k < run.distances.size(); ++k) EXPECT_NEAR(back->distances[k], run.distances[k], 0.005f) << k;
  EXPECT_EQ(back->types, run.types);
  // Another level of the same folder has no ghost.
  EXPECT_FALSE(GhostFile::Load(m_Root, 3));
}

TEST_F(GhostFileTest, TheLongestRunItKeepsStaysWithinTheFileLimitAndOneMoreSampleIsRefused) {
  GhostRun longest = Steady(0, GhostRun::kMaxSamples, 150.0f);  // distances up to 89850.00
  const std::string text = GhostFile::Encode(longest);
  EXPECT_LE(text.size(), GhostRun::kMaxFileBytes);
  ASSERT_TRUE(GhostFile::Save(m_Root, longest));
  FileWriter::Shared().Drain();
  EXPECT_LE(fs::file_size(GhostFile::PathFor(m_Root, 0)), GhostRun::kMaxFileBytes);
  // A typical race (20 s on a 150-unit track) takes a fraction of that.
  EXPECT_LT(GhostFile::Encode(Steady(0, 200, 0.75f)).size(), 2000u);

  GhostRun tooLong = Steady(1, GhostRun::kMaxSamples + 1);
  LogCapture cap;
  // The refusal is known from the return value, before the writer has run. Draining afterwards
  // makes sure that no late write creates the file or adds a second warning.
  EXPECT_FALSE(GhostFile::Save(m_Root, tooLong));
  FileWriter::Shared().Drain();
  EXPECT_FALSE(fs::exists(GhostFile::PathFor(m_Root, 1)));
  EXPECT_EQ(cap.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(GhostFileTest, ADistanceBetweenSamplesIsInterpolatedAndHeldAfterTheLast) {
  GhostRun run;
  // Samples lie 0.1 s apart. Time 0.125 is a quarter of the way from sample 1 to sample 2, so the
  // distance is 1 + 0.25 * (3 - 1) = 1.5. Types are not blended: the earlier sample's type holds
  // until the next one is reached, so 0.29 still gives 2 and 0.3 gives 0. Times before the start
  // give the first sample.
  run.distances = {0, 1, 3, 6};
  run.types = {6, 2, 2, 0};
  struct Case {
    float time, distance;
    int32_t type;
  } cases[] = {{-1, 0, 6},   {0, 0, 6},        {0.05f, 0.5f, 6}, {0.1f, 1, 2}, {0.125f, 1.5f, 2},
               {0.2f, 3, 2}, {0.29f, 5.7f, 2}, {0.3f, 6, 0},     {5, 6, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(run.DistanceAt(c.time), c.distance, 1e-4f) << c.time;
    EXPECT_EQ(run.TypeAt(c.time), c.type) << c.time;
  }
}

TEST_F(GhostFileTest, AFileItCannotUseIsIgnoredWithOneWarningAndLeftAsItIs) {
  const std::string good = GhostFile::Encode(Steady(2, 50));
  std::string padded = good;
  // The padding is spaces placed inside the text, so this case differs from the good one only by
  // whitespace and by a size above the limit.
  padded.insert(padded.size() - 2, std::string(GhostRun::kMaxFileBytes, ' '));
  struct Case {
    const char* name;
    std::string contents;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"garbage", "\x01\x02not json at all\xff"},
      {"oversized", padded},
      {"another level", GhostFile::Encode(Steady(3, 50))},
      {"NaN distance", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[0,NaN,2],"types":[0,0,0]})"},
      {"infinite distance", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[0,1e999,2],"types":[0,0,0]})"},
      {"negative distance", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[0,-1,2],"types":[0,0,0]})"},
      {"going backwards", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[0,5,2],"types":[0,0,0]})"},
      {"distance as text", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[0,"1",2],"types":[0,0,0]})"},
      {"unknown type", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[0,1,2],"types":[0,11,0]})"},
      {"lengths differ", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[0,1,2],"types":[0,0]})"},
      {"no samples", R"({"ghost":1,"level":2,"seconds":1.0,"distances":[],"types":[]})"},
      {"no time", R"({"ghost":1,"level":2,"distances":[0,1],"types":[0,0]})"},
      {"time of zero", R"({"ghost":1,"level":2,"seconds":0,"distances":[0,1],"types":[0,0]})"},
      {"other version", R"({"ghost":2,"level":2,"seconds":1.0,"distances":[0,1],"types":[0,0]})"},
      {"not an object", "[1,2,3]"},
  };
  // The path belongs to level 2, which is why a well-formed file for level 3 is among the refused
  // cases: the level inside must match the one asked for.
  const fs::path path = GhostFile::PathFor(m_Root, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(path, c.contents);
    LogCapture cap;
    EXPECT_FALSE(GhostFile::Load(m_Root, 2));
    // An ASSERT, because the checks below index the first line and need it to exist.
    ASSERT_EQ(cap.lines.size(), 1u);
    EXPECT_EQ(cap.lines[0].level, LogLevel::Warning);
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the reason after it free.
    EXPECT_EQ(cap.lines[0].text.rfind("Ghost file " + path.string() + " ignored: ", 0), 0u) << cap.lines[0].text;
    EXPECT_EQ(ReadAll(path), c.contents);
  }
  // The same file made good again is read.
  WriteFile(path, good);
  EXPECT_TRUE(GhostFile::Load(m_Root, 2));
}

TEST_F(GhostFileTest, AFolderOrAPipeInTheFilesPlaceIsSkippedAndNeverWrittenOver) {
  const fs::path path = GhostFile::PathFor(m_Root, 0);
  fs::create_directories(path.parent_path());
  for (const char* kind : {"folder", "pipe"}) {
    SCOPED_TRACE(kind);
    // Clears the folder of the first round together with its content; mkfifo fails if anything
    // already has that name.
    fs::remove_all(path);
    if (std::string(kind) == "folder") fs::create_directories(path / "inside");
    else ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture cap;
    EXPECT_FALSE(GhostFile::Load(m_Root, 0));  // returns at once: a pipe without a writer never blocks it
    EXPECT_EQ(cap.Texts(LogLevel::Warning).size(), 1u);
    cap.Clear();
    // Save must notice the obstacle itself and return false. The Drain after it lets any queued
    // write happen before the checks that the folder or pipe is still there.
    EXPECT_FALSE(GhostFile::Save(m_Root, Steady(0, 10)));
    FileWriter::Shared().Drain();
    EXPECT_EQ(cap.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(fs::is_directory(path), std::string(kind) == "folder");
    EXPECT_EQ(fs::is_fifo(path), std::string(kind) == "pipe");
  }
}
