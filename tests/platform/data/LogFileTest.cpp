// The log file: every line of a run, diagnostics and all, and only the last few runs kept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/data/DataFolder.h"
#include "platform/data/LogFile.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = DataFolder::Path() / ("logfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
  }
  void TearDown() override { LogFile::Close(); }
  fs::path folder;
};
}  // namespace

TEST_F(LogFileTest, HoldsEveryLevelAndDiagnosticWithItsContext) {
  ASSERT_TRUE(LogFile::Open(folder));
  EXPECT_EQ(LogFile::Path(), folder / "logs" / "monster-race.log");
  Engine engine;
  SceneObject* player = engine.CreateObject("Player");
  Log::Info("Start! Level : 1");
  Log::Warning("a warning");
  Log::Diagnostic("113.5", player);
  Log::Error("a real error");
  LogFile::Close();
  Log::Info("after the close");
  const std::string text = Read(folder / "logs" / "monster-race.log");
  for (const char* line : {"[info] Start! Level : 1\n", "[warning] a warning\n", "[error] 113.5 (Player)\n", "[error] a real error\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_EQ(text.find("after the close"), std::string::npos);
}

TEST_F(LogFileTest, KeepsTheLastRunsNewestFirst) {
  for (int run = 1; run <= 5; ++run) {
    ASSERT_TRUE(LogFile::Open(folder, 3));
    Log::Info("run " + std::to_string(run));
    LogFile::Close();
  }
  const fs::path logs = folder / "logs";
  EXPECT_NE(Read(logs / "monster-race.log").find("run 5"), std::string::npos);
  EXPECT_NE(Read(logs / "monster-race.1.log").find("run 4"), std::string::npos);
  EXPECT_NE(Read(logs / "monster-race.2.log").find("run 3"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(logs), fs::directory_iterator()), 3);
  EXPECT_EQ(Read(logs / "monster-race.log").find("run 4"), std::string::npos) << "each run starts a new file";
}

TEST_F(LogFileTest, AFolderThatCannotHoldTheFileIsReportedAndNothingIsLost) {
  fs::create_directories(folder);
  std::ofstream(folder / "logs") << "a file where the folder should be";
  LogCapture log;
  EXPECT_FALSE(LogFile::Open(folder));
  EXPECT_EQ(LogFile::Path(), fs::path());
  ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("cannot be written"), std::string::npos);
  EXPECT_EQ(Read(folder / "logs"), "a file where the folder should be");
}

TEST(LogDiagnostic, IsAnErrorLineMarkedAsADiagnosticForEverySink) {
  LogCapture log;
  Log::Diagnostic("Current Progress 33");
  Log::Error("real");
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  EXPECT_TRUE(log.lines[0].diagnostic);
  EXPECT_TRUE(log.Has(LogLevel::Error, "Current Progress 33"));
  EXPECT_FALSE(log.lines[1].diagnostic);
}
