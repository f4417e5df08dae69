// The analytics event lines of a level end are written off the frame: a level end returns
// while a disk that holds every write keeps them back, the frames after it go on, and the lines
// reach the disk in the order of the calls once it lets them go.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/FileWriter.h"
#include "platform/sdk/SdkRecorder.h"
#include "tests/game/analytics/AnalyticsFixture.h"

namespace {
// A disk under the event log that holds every write until the test lets it go.
class HeldLogDisk {
 public:
  HeldLogDisk() {
    SdkRecorder::FlushLog();  // nothing of an earlier test is on its way
    SdkRecorder::SetLogDisk([this](const std::filesystem::path&, const std::string& lines) {
      std::unique_lock lock(mutex_);
      ++arrived_;
      changed_.notify_all();
      // Asked on the game's own thread, holding it would hang the test: noted, not held.
      if (std::this_thread::get_id() == game_) onGameThread_ = true;
      else changed_.wait(lock, [this] { return released_; });
      std::istringstream in(lines);
      for (std::string line; std::getline(in, line);) written_.push_back(line);
    });
  }
  ~HeldLogDisk() {
    Release();
    SdkRecorder::FlushLog();
    SdkRecorder::SetLogDisk(nullptr);
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  /// Waits until a write has reached the disk's door.
  bool AwaitArrival() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ > 0; });
  }
  std::vector<std::string> Written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  bool OnGameThread() {
    std::lock_guard lock(mutex_);
    return onGameThread_;
  }

 private:
  const std::thread::id game_ = std::this_thread::get_id();
  bool onGameThread_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool released_ = false;
  std::vector<std::string> written_;
};

// Starts a level in one frame and wins it in another, as the game manager does.
class LevelPlay : public Behaviour {
  MR_OBJECT(LevelPlay, Behaviour)
 public:
  int step = 0;  // 1: start the level at the next frame, 2: end it
  void OnFrame() override {
    if (step == 1) OrvaneAnalytics::OnLevelStart();
    if (step == 2) OrvaneAnalytics::OnLevelComplete(true);
    step = 0;
  }
};

using EventLogOffFrame = AnalyticsTest;

TEST_F(EventLogOffFrame, ALevelEndReturnsWhileItsEventLinesWaitOnTheDiskAndTheyKeepTheirOrder) {
  HeldLogDisk disk;
  auto* play = engine.CreateObject("Manager")->AddComponent<LevelPlay>();
  engine.RunFrame(1.0f / 60);
  play->step = 1;
  engine.RunFrame(1.0f / 60);  // the level start
  play->step = 2;
  const size_t before = SdkRecorder::ObservedCount();
  engine.RunFrame(1.0f / 60);  // the level end: its lines are handed over
  EXPECT_GT(SdkRecorder::ObservedCount(), before) << "the level end's events are observed at once";
  engine.RunFrame(1.0f / 60);  // the next frame's start lets the writer take them
  ASSERT_TRUE(disk.AwaitArrival()) << "the writer's thread took the first write";
  EXPECT_FALSE(disk.OnGameThread()) << "the game's thread never writes the log itself";
  EXPECT_GE(FileWriter::Shared().Pending(), 1u) << "the lines wait on the held disk";
  EXPECT_TRUE(disk.Written().empty()) << "nothing reached the disk yet";
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);  // and the frames after it go on too
  EXPECT_EQ(StoredPreferences::GetInt("level_progress"), 2) << "the game goes on with what it wrote";

  disk.Release();
  SdkRecorder::FlushLog();
  // The analytics SDK's lines are its entries, whole, in the order of the calls.
  std::vector<std::string> want;
  for (const SdkEntry& e : SdkRecorder::EntriesOf("analytics")) want.push_back(e.ToJson().dump());
  const std::vector<std::string> written = disk.Written();
  std::vector<std::string> analyticsWritten;
  for (const std::string& line : written)
    if (nlohmann::ordered_json::parse(line)["sdk"] != "metrics") analyticsWritten.push_back(line);
  EXPECT_EQ(analyticsWritten, want) << "the analytics lines in call order";
  // The whole log in call order: the level start's lines before the level end's, the metrics
  // events where their buffer was sent.
  std::vector<std::string> ops;
  for (const std::string& line : written) {
    const auto j = nlohmann::ordered_json::parse(line);
    ops.push_back(j["sdk"].get<std::string>() + "." + j["op"].get<std::string>() + " " +
                  j["payload"].value("status", j["payload"].value("name", j["payload"].value("eventId", ""))));
  }
  const std::vector<std::string> order = {"analytics.AddProgressionEvent Start",
                                          "analytics.AddDesignEvent level_start :1",
                                          "metrics.ReportEvent level_start",
                                          "analytics.AddProgressionEvent Complete",
                                          "analytics.AddDesignEvent level_finished :1",
                                          "metrics.ReportEvent level_finish"};
  EXPECT_EQ(ops, order);
}
}  // namespace
