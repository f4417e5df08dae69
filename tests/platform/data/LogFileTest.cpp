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
// A file that cannot be opened reads as an empty string. A check that some text is absent would
// then pass as well, so it means something only where the file is known to have been written.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  // Each test has a folder named after itself, cleared of what an earlier run left. It is only
  // removed, not created, because Open has to make it and one test checks that it does not exist
  // yet.
  void SetUp() override {
    folder = DataFolder::Path() /
             ("logfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
  }
  // Also closes the log when a failed ASSERT leaves a test early, so the next one does not start
  // with an open file.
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
  // A diagnostic is written as an error line, followed by the name of its context object in
  // brackets.
  Log::Diagnostic("113.5", player);
  Log::Error("a real error");
  LogFile::Close();
  Log::Info("after the close");
  const std::string text = Read(folder / "logs" / "monster-race.log");
  // The texts include the line break, so a line with anything added at its end would not match.
  for (const char* line :
       {"[info] Start! Level : 1\n", "[warning] a warning\n", "[error] 113.5 (Player)\n", "[error] a real error\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  EXPECT_EQ(text.find("after the close"), std::string::npos);
}

TEST_F(LogFileTest, KeepsTheLastRunsNewestFirst) {
  for (int run = 1; run <= 5; ++run) {
    // The limit of 3 counts the current file. Each Open moves the older files up by one number, so
    // after five runs the log holds run 5, .1 holds run 4, .2 holds run 3, and runs 1 and 2 are
    // gone.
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
  // A plain file takes the name the log folder needs, so the folder cannot be made.
  std::ofstream(folder / "logs") << "a file where the folder should be";
  LogCapture log;
  EXPECT_FALSE(LogFile::Open(folder));
  // After a failed Open there is no current file, so the path is empty rather than the one that
  // was tried.
  EXPECT_EQ(LogFile::Path(), fs::path());
  ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(log.Texts(LogLevel::Warning)[0].find("cannot be written"), std::string::npos);
  EXPECT_EQ(Read(folder / "logs"), "a file where the folder should be");
}

// Lines written while the log is held touch no file; opening writes them first, in order, with
// their context, and only the latest kHeldLines of them.
TEST_F(LogFileTest, HeldLinesWaitForTheFileAndComeFirst) {
  LogFile::Hold();
  {
    Engine engine;
    SceneObject* player = engine.CreateObject("Player");
    Log::Warning("held early", player);
  }  // the context object is gone before the file opens
  // With "held early" this makes kHeldLines + 3 lines, three more than are kept. The oldest go
  // first: "held early", "held 0" and "held 1". So "held 2" is the first line in the file and the
  // note counts 3 lines lost.
  for (size_t i = 0; i < LogFile::kHeldLines + 2; ++i) Log::Info("held " + std::to_string(i));
  EXPECT_FALSE(fs::exists(folder));
  ASSERT_TRUE(LogFile::Open(folder));
  Log::Info("after the open");
  LogFile::Close();
  const std::string text = Read(folder / "logs" / "monster-race.log");
  EXPECT_EQ(text.find("held early"), std::string::npos) << "more than kHeldLines were kept";
  EXPECT_EQ(text.find("[info] held 1\n"), std::string::npos);
  EXPECT_NE(text.find("3 earlier lines not kept\n"), std::string::npos) << text.substr(0, 200);
  const size_t first = text.find("[info] held 2\n");
  const size_t last = text.find("[info] held " + std::to_string(LogFile::kHeldLines + 1) + "\n");
  const size_t after = text.find("[info] after the open\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  ASSERT_NE(after, std::string::npos);
  EXPECT_LT(first, last);
  EXPECT_LT(last, after);

  // A second round with a single line, because the line with a context was pushed out in the
  // first. Its engine is gone before Open, so the name must have been taken when the line was
  // logged, not when it is written.
  fs::remove_all(folder);
  LogFile::Hold();
  {
    Engine engine;
    Log::Warning("with its context", engine.CreateObject("Player"));
  }
  ASSERT_TRUE(LogFile::Open(folder));
  LogFile::Close();
  EXPECT_NE(Read(folder / "logs" / "monster-race.log").find("[warning] with its context (Player)\n"),
            std::string::npos);
}

// A run that ends while the log is held writes no file at all.
TEST_F(LogFileTest, ClosingAHeldLogWritesNothing) {
  LogFile::Hold();
  Log::Error("the content is bad");
  LogFile::Close();
  // Opening again shows that Close dropped the held lines for good; had they only been left
  // waiting, they would appear in this new file.
  ASSERT_TRUE(LogFile::Open(folder));
  LogFile::Close();
  EXPECT_EQ(Read(folder / "logs" / "monster-race.log").find("the content is bad"), std::string::npos);
}

// A diagnostic has the same level as a real error, so a sink that filters by level receives both.
// Only the flag on the line tells them apart.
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
