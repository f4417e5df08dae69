// The analytics event log holds whole lines only: a torn last line left by an earlier run is cut
// off when the log opens, and a write that ends short is taken back; the in-memory list of
// entries stays bounded. The log rotates at 512 KiB, and a log that is not a regular file is
// said once and never blocks.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "tests/platform/sdk/SdkFixture.h"

namespace {
void WriteRaw(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}
}  // namespace

TEST_F(SdkTest, ATornLastLineIsCutOffWhenTheLogOpens) {
  struct Case {
    const char* before;
    const char* kept;  // what of it is left ahead of the new record
    bool warns;
  };
  const Case cases[] = {
      {"{\"sdk\":\"analytics\",\"op\":\"A\"}\n{\"sdk\":\"anal", "{\"sdk\":\"analytics\",\"op\":\"A\"}\n", true},
      {"{\"sdk\":\"anal", "", true},
      {"{\"sdk\":\"analytics\",\"op\":\"A\"}\n", "{\"sdk\":\"analytics\",\"op\":\"A\"}\n", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    SdkRecorder::CloseLog();  // as a new run finds it
    WriteRaw(SdkRecorder::EventLogPath(), c.before);
    LogCapture cap;
    AnalyticsSdk::AddDesignEvent("next");
    const std::string text = EventLogText();
    ASSERT_EQ(text.rfind(c.kept, 0), 0u) << text;
    const std::string added = text.substr(std::string(c.kept).size());
    EXPECT_EQ(added, SdkRecorder::Entries().back().ToJson().dump() + "\n");
    EXPECT_EQ(cap.Texts(LogLevel::Warning).size(), c.warns ? 1u : 0u);
    for (const auto& line : EventLog()) EXPECT_TRUE(line.is_object());
  }
}

// A full disk stands in as a file size limit: the record that does not fit is not left half
// written, and the next one that fits follows the last whole line.
TEST_F(SdkTest, AWriteThatEndsShortIsTakenBack) {
  AnalyticsSdk::AddDesignEvent("first");
  const std::string whole = EventLogText();
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = saved;
  tight.rlim_cur = whole.size() + 10;  // room for part of a record only
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  LogCapture cap;
  AnalyticsSdk::AddDesignEvent("does not fit");
  SdkRecorder::FlushLog();  // written on the writer's thread: within the limit
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(EventLogText(), whole);
  ASSERT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  AnalyticsSdk::AddDesignEvent("fits again");
  auto lines = EventLog();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["payload"]["eventId"], "fits again");
}

TEST_F(SdkTest, TheInMemoryListKeepsOnlyTheLatestEntries) {
  const size_t total = 5 * SdkRecorder::kKeptEntries + 7;
  for (size_t i = 0; i < total; ++i) SdkRecorder::Observe({"haptics", "Tap", {{"i", i}}, false});
  const auto& entries = SdkRecorder::Entries();
  EXPECT_GE(entries.size(), SdkRecorder::kKeptEntries);
  EXPECT_LT(entries.size(), 2 * SdkRecorder::kKeptEntries);
  for (size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(entries[k].payload["i"], total - entries.size() + k);
}

TEST_F(SdkTest, ASmallerBoundKeepsTheLatestEntriesAndCountsEveryOne) {
  struct Case {
    size_t kept, observed;
  };
  for (Case c : {Case{1, 9}, Case{3, 3}, Case{3, 40}, Case{64, 1000}}) {
    SCOPED_TRACE(testing::Message() << c.kept << " kept, " << c.observed << " observed");
    SdkRecorder::Clear();
    SdkRecorder::SetKeptEntries(c.kept);
    for (size_t i = 0; i < c.observed; ++i) SdkRecorder::Observe({"haptics", "Tap", {{"i", i}}, false});
    const auto& entries = SdkRecorder::Entries();
    EXPECT_EQ(SdkRecorder::ObservedCount(), c.observed);
    EXPECT_GE(entries.size(), std::min(c.kept, c.observed));
    EXPECT_LE(entries.size(), 2 * c.kept);
    EXPECT_LE(entries.capacity(), 2 * c.kept) << "the list's storage grows past its bound";
    for (size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(entries[k].payload["i"], c.observed - entries.size() + k);
  }
}

TEST_F(SdkTest, LoweringTheBoundDropsTheOldestEntriesAtOnceAndGivesTheRoomBack) {
  for (size_t i = 0; i < 1500; ++i) SdkRecorder::Observe({"haptics", "Tap", {{"i", i}}, false});
  SdkRecorder::SetKeptEntries(10);
  const auto& entries = SdkRecorder::Entries();
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries.front().payload["i"], 1490);
  EXPECT_LE(entries.capacity(), 20u);
  EXPECT_EQ(SdkRecorder::ObservedCount(), 1500u);
  SdkRecorder::Clear();
  EXPECT_EQ(SdkRecorder::ObservedCount(), 0u);
}

TEST_F(SdkTest, ResetGoesBackToTheDefaultBound) {
  SdkRecorder::SetKeptEntries(5);
  Sdk::ResetAll();
  EXPECT_EQ(SdkRecorder::KeptEntries(), SdkRecorder::kKeptEntries);
}

TEST_F(SdkTest, AFullLogBecomesTheOlderFileAndANewOneStarts) {
  // Just under the bound, in whole lines, so the next record no longer fits.
  const std::string line = "{\"sdk\":\"analytics\",\"op\":\"old\"}\n";
  std::string old;
  while (old.size() + line.size() < 512 * 1024 - 200) old += line;
  WriteRaw(SdkRecorder::EventLogPath(), old);
  SdkRecorder::CloseLog();
  AnalyticsSdk::AddDesignEvent("small");
  EXPECT_EQ(EventLogText().size(), old.size() + SdkRecorder::Entries().back().ToJson().dump().size() + 1)
      << "a record that fits goes on in the same file";
  AnalyticsSdk::AddDesignEvent(std::string(400, 'x'));
  SdkRecorder::FlushLog();
  std::filesystem::path older = SdkRecorder::EventLogPath();
  older.replace_extension(".1.jsonl");
  ASSERT_TRUE(std::filesystem::exists(older));
  std::ifstream in(older);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept.rfind(old, 0), 0u) << "the older file holds what the log held";
  auto lines = EventLog();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["payload"]["eventId"], std::string(400, 'x'));
  // A second rotation replaces the older file: one is kept.
  for (int i = 0; i < 1400; ++i) AnalyticsSdk::AddDesignEvent(std::string(400, 'y'));
  SdkRecorder::FlushLog();
  EXPECT_LE(std::filesystem::file_size(SdkRecorder::EventLogPath()), 512u * 1024);
  EXPECT_LE(std::filesystem::file_size(older), 512u * 1024);
  std::ifstream again(older);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}).find("\"old\""), std::string::npos);
}

TEST_F(SdkTest, ALogThatIsNotARegularFileIsSaidOnceAndNeverBlocks) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdkRecorder::CloseLog();
    std::error_code ec;
    std::filesystem::remove_all(SdkRecorder::EventLogPath(), ec);
    std::filesystem::create_directories(SdkRecorder::EventLogPath().parent_path());
    c.make(SdkRecorder::EventLogPath());
    LogCapture cap;
    // Far more than a pipe's buffer holds: a write into it would block.
    for (int i = 0; i < 2000; ++i) AnalyticsSdk::AddDesignEvent(std::string(100, 'z'));
    SdkRecorder::FlushLog();  // what the writer's thread found is said when it is polled
    const auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("; events are not logged"), std::string::npos) << errors[0];
    EXPECT_EQ(SdkRecorder::Entries().back().operation, "AddDesignEvent") << "the events are still observed";
  }
}

// The child side of the exit test below: run in a process of its own.
TEST(EventLogExit, ChildProcess) {
  const char* file = std::getenv("MR_EVENTS_CHILD_FILE");
  if (!file) GTEST_SKIP() << "run by the exit test";
  DataFolder::SetPath(std::filesystem::path(file).parent_path());  // never the user's
  // A slow disk: the exit comes long before the lines are written.
  SdkRecorder::SetLogDisk([file = std::string(file)](const std::filesystem::path&, const std::string& lines) {
    ::usleep(200 * 1000);
    std::ofstream(file, std::ios::binary | std::ios::app) << lines;
  });
  AnalyticsSdk::AddDesignEvent("first");
  AnalyticsSdk::AddDesignEvent("second");
  std::exit(0);
}

TEST(EventLogExit, TheEndOfTheProcessWaitsForTheEventLinesAsked) {
  std::string pattern = (std::filesystem::temp_directory_path() / "mr_events_exit_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path file = std::filesystem::path(pattern) / "lines.jsonl";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string command = "MR_EVENTS_CHILD_FILE='" + file.string() + "' '" + self +
                              "' --gtest_filter=EventLogExit.ChildProcess > /dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(file);
  std::vector<std::string> ids;
  for (std::string line; std::getline(in, line);)
    ids.push_back(nlohmann::ordered_json::parse(line)["payload"]["eventId"].get<std::string>());
  EXPECT_EQ(ids, (std::vector<std::string>{"first", "second"})) << "both lines, in order, after the exit";
  std::filesystem::remove_all(pattern);
}
