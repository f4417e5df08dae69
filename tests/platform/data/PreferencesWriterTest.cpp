// Stored preferences written off the frame: a frame that changes them returns while the write
// waits on the disk, writes keep their order, a kill at any moment leaves a file that parses
// with the old or the new progress, and the end of the process waits for the writes asked.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FileWriter.h"
#include "platform/core/Log.h"
#include "platform/prefs/StoredPreferences.h"
#include "tests/platform/data/DataTypes.h"
#include "tests/common/Files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {
// A disk that holds every write until the test lets it go, and notes what reached it.
class HeldDisk {
 public:
  HeldDisk() {
    FileWriter::Shared().SetSink([this](const FileWriter::Job& job, std::string& why) {
      std::unique_lock lock(mutex_);
      ++arrived_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_ > 0; });
      --released_;
      written_.push_back(job.target.filename().string() + " " + job.bytes);
      lock.unlock();
      return FileWriter::WriteToDisk(job, why);
    });
  }
  ~HeldDisk() {
    Release(1000);
    FileWriter::Shared().Drain();
    FileWriter::Shared().SetSink(nullptr);
  }
  void Release(int writes) {
    std::lock_guard lock(mutex_);
    released_ += writes;
    changed_.notify_all();
  }
  /// Waits until `count` writes have reached the disk's door.
  void AwaitArrivals(int count) {
    std::unique_lock lock(mutex_);
    ASSERT_TRUE(changed_.wait_for(lock, std::chrono::seconds(10), [&] { return arrived_ >= count; }));
  }
  std::vector<std::string> Written() {
    std::lock_guard lock(mutex_);
    return written_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0, released_ = 0;
  std::vector<std::string> written_;
};

// Writes the two keys a level end writes, in its frame.
class LevelEnd : public Behaviour {
  MR_OBJECT(LevelEnd, Behaviour)
 public:
  int level = 0;
  void OnFrame() override {
    if (level == 0) return;
    StoredPreferences::SetInt("LevelIndex", level);
    StoredPreferences::SetInt("level_progress", level + 1);
    level = 0;
  }
};

int LevelIndexIn(const fs::path& file) { return nlohmann::json::parse(ReadAll(file)).value("LevelIndex", -1); }
}  // namespace

TEST(PreferencesWriter, AFrameThatEndsALevelReturnsWhileItsWriteWaitsOnTheDisk) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  { std::ofstream(file) << R"({"LevelIndex": 3})"; }
  HeldDisk disk;
  Engine engine;
  engine.Get<PreferencesStore>().SetFile(file);
  auto* end = engine.CreateObject("Manager")->AddComponent<LevelEnd>();
  engine.RunFrame(1.0f / 60);
  end->level = 4;
  engine.RunFrame(1.0f / 60);  // the level end: its two changes become one snapshot
  engine.RunFrame(1.0f / 60);  // the next frame's start hands it over; it returns with the write held
  disk.AwaitArrivals(1);
  EXPECT_GE(FileWriter::Shared().Pending(), 1u);
  EXPECT_EQ(LevelIndexIn(file), 3) << "nothing reached the disk yet";
  EXPECT_EQ(StoredPreferences::GetInt("LevelIndex"), 4) << "the game reads what it wrote";
  engine.RunFrame(1.0f / 60);  // and the frames after it go on too
  disk.Release(1000);
  engine.Get<PreferencesStore>().Flush();
  EXPECT_EQ(LevelIndexIn(file), 4);
  EXPECT_EQ(nlohmann::json::parse(ReadAll(file)).value("level_progress", -1), 5);
  EXPECT_EQ(disk.Written().size(), 1u) << "one write for the frame's two changes";
  EXPECT_EQ(FileWriter::Shared().Pending(), 0u);
}

TEST(PreferencesWriter, WritesReachTheDiskInTheOrderAskedAndAFrameKeepsOnlyItsLatestSnapshot) {
  TempDir dir;
  HeldDisk disk;
  PreferencesStore a, b, c;
  a.SetFile(dir.path() / "a.json");
  b.SetFile(dir.path() / "b.json");
  c.SetFile(dir.path() / "c.json");
  FileWriter& writer = FileWriter::Shared();
  writer.NextBatch();
  c.SetInt("n", 0);
  writer.NextBatch();  // the frame ends: its write goes to the disk, and is held there
  disk.AwaitArrivals(1);
  a.SetInt("n", 1);
  b.SetInt("n", 1);
  a.SetInt("n", 2);  // the same frame: replaces a's queued snapshot, and goes behind b's
  a.SetInt("n", 3);
  EXPECT_EQ(writer.Pending(), 3u);
  disk.Release(3);
  writer.Drain();
  auto written = [&disk] {
    std::vector<std::string> out;
    for (std::string w : disk.Written()) {
      std::erase_if(w, [](char ch) { return ch == ' ' || ch == '\n'; });
      out.push_back(w);
    }
    return out;
  };
  EXPECT_EQ(written(), (std::vector<std::string>{"c.json{\"n\":0}", "b.json{\"n\":1}", "a.json{\"n\":3}"}));

  // A later frame never replaces an earlier frame's snapshot: it waits for it to be written.
  c.SetInt("n", 1);
  writer.NextBatch();
  disk.AwaitArrivals(4);  // held at the disk
  a.SetInt("n", 4);       // queued behind it
  std::thread nextFrame([&] {
    writer.NextBatch();
    a.SetInt("n", 5);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the next frame's write is asked
  disk.Release(3);
  nextFrame.join();
  writer.Drain();
  EXPECT_EQ(written(), (std::vector<std::string>{"c.json{\"n\":0}", "b.json{\"n\":1}", "a.json{\"n\":3}",
                                                 "c.json{\"n\":1}", "a.json{\"n\":4}", "a.json{\"n\":5}"}));
  PreferencesStore reread;
  reread.SetFile(dir.path() / "a.json");
  EXPECT_EQ(reread.GetInt("n"), 5);
}

// The child side of the kill and exit tests: run by the tests below in a process of its own.
TEST(PreferencesWriter, ChildProcess) {
  const char* file = std::getenv("MR_PREFS_CHILD_FILE");
  const char* mode = std::getenv("MR_PREFS_CHILD_MODE");
  if (!file || !mode) GTEST_SKIP() << "run by the kill and exit tests";
  auto* store = new PreferencesStore();  // left for the exit: only the writer's end may save it
  store->SetFile(file);
  if (std::string(mode) == "exit") {
    FileWriter::Shared().SetSink([](const FileWriter::Job& job, std::string& why) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return FileWriter::WriteToDisk(job, why);
    });
    store->SetInt("LevelIndex", 42);
    std::exit(0);
  }
  { std::ofstream(std::string(file) + ".started") << "1"; }
  for (int level = store->GetInt("LevelIndex", 0) + 1;; ++level) {  // until killed: a batch per level end
    FileWriter::Shared().NextBatch();
    store->SetInt("LevelIndex", level);
    store->SetString("Note", std::string(size_t(level % 7) * 300, 'x'));
  }
}

namespace {
pid_t SpawnChild(const fs::path& file, const char* mode) {
  const std::string fileVar = "MR_PREFS_CHILD_FILE=" + file.string();
  const std::string modeVar = std::string("MR_PREFS_CHILD_MODE=") + mode;
  std::vector<std::string> env = {fileVar, modeVar};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=PreferencesWriter.ChildProcess";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}
}  // namespace

TEST(PreferencesWriter, AKillAtAnyMomentLeavesAFileThatParsesWithTheOldOrTheNewProgress) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  const fs::path started = dir.path() / "prefs.json.started";
  int previous = 0;
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    fs::remove(started);
    const pid_t child = SpawnChild(file, "levels");
    ASSERT_GT(child, 0);
    for (int wait = 0; wait < 5000 && !fs::exists(started); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Kills land inside writes and between them: before the temporary file, while it is
    // written, before and after its rename.
    std::this_thread::sleep_for(std::chrono::microseconds(round * 700));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (!fs::exists(file)) {
      EXPECT_EQ(previous, 0) << "a file once written never goes away";
      continue;
    }
    LogCapture cap;
    PreferencesStore s;
    s.SetFile(file);
    const int level = s.GetInt("LevelIndex", -1);
    EXPECT_TRUE(cap.Texts(LogLevel::Warning).empty()) << "the file parses";
    EXPECT_GE(level, previous) << "the old progress or newer";
    // The level's two keys are two writes: the kill may fall between them, so the note is
    // this level's or the one before's, and whole.
    const std::string note = s.GetString("Note", "?");
    EXPECT_EQ(note.find_first_not_of('x'), std::string::npos);
    EXPECT_TRUE(note.size() == size_t(level % 7) * 300 || note.size() == size_t((level - 1) % 7) * 300)
        << note.size() << " at level " << level;
    previous = level;
  }
  EXPECT_GT(previous, 0) << "the children wrote";
}

TEST(PreferencesWriter, TheEndOfTheProcessWaitsForTheWritesAsked) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.json";
  const pid_t child = SpawnChild(file, "exit");
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(fs::exists(file)) << "the exit came 200 ms before the write ended";
  EXPECT_EQ(LevelIndexIn(file), 42);
}
