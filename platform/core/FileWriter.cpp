#include "platform/core/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define MR_FILE_WRITER_INLINE 1
#else
#define MR_FILE_WRITER_INLINE 0
#endif

namespace fs = std::filesystem;

namespace {
struct Entry {
  FileWriter::Job job;  // no target: a task
  FileWriter::Done done;
  uint64_t batch = 0;
  FileWriter::Task task;
};

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here leaves a correct file, so it is not reported.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

struct FileWriter::State {
  mutable std::mutex mutex;
  std::condition_variable work;     // the writer's thread waits for a job
  std::condition_variable settled;  // askers wait for a job to finish
  std::deque<Entry> queue;
  bool running = false;  // a job is on its way to the disk
  fs::path runningTarget;
  uint64_t runningBatch = 0;
  std::atomic<uint64_t> batch{0};
  std::vector<std::pair<Done, Outcome>> finished;
  // Read without the lock by the per-frame calls, which have nothing to do on most frames.
  std::atomic<size_t> queued{0};
  std::atomic<bool> anyFinished{false};
  Sink sink;
  int flushing = 0;  // askers waiting for writes of the present batch
  bool stop = false;
  std::thread thread;

  bool Busy(const fs::path& target) const {
    if (running && runningTarget == target) return true;
    for (const Entry& e : queue)
      if (e.job.target == target) return true;
    return false;
  }
  bool EarlierBatchOf(const fs::path& target, uint64_t now) const {
    if (running && runningTarget == target && runningBatch < now) return true;
    for (const Entry& e : queue)
      if (e.job.target == target && e.batch < now) return true;
    return false;
  }
  Outcome Run(Job& job, const Sink& with) {
    Outcome outcome;
    if (job.make && !job.make(job.bytes, outcome.why)) return outcome;
    outcome.written = with ? with(job, outcome.why) : WriteToDisk(job, outcome.why);
    return outcome;
  }
  void Loop() {
    std::unique_lock lock(mutex);
    for (;;) {
      // A batch's writes wait for its end (or for someone waiting on them): the frame's changes
      // to one file become one write.
      work.wait(lock, [this] { return stop || (!queue.empty() && (flushing > 0 || queue.front().batch < batch)); });
      if (queue.empty()) return;  // stopping with nothing left
      Entry e = std::move(queue.front());
      queue.pop_front();
      queued.store(queue.size());
      running = true;
      runningTarget = e.job.target;
      runningBatch = e.batch;
      const Sink with = sink;
      lock.unlock();
      Outcome outcome = e.task ? e.task() : Run(e.job, with);
      lock.lock();
      running = false;
      runningTarget.clear();
      finished.emplace_back(std::move(e.done), std::move(outcome));
      anyFinished.store(true);
      settled.notify_all();
    }
  }
};

FileWriter& FileWriter::Shared() {
  static FileWriter writer;
  return writer;
}

FileWriter::FileWriter() : state_(std::make_unique<State>()) {}

FileWriter::~FileWriter() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stop = true;  // the writer takes every write left, then ends
  }
  state_->work.notify_all();
  if (state_->thread.joinable()) state_->thread.join();
  // The done calls of the last writes are not run: at exit the log they would write to may be
  // gone. What they would say was said for every write the game waited on.
}

void FileWriter::Write(Job job, Done done) {
  State& s = *state_;
  if (MR_FILE_WRITER_INLINE) {
    Outcome outcome = s.Run(job, s.sink);
    std::lock_guard lock(s.mutex);
    s.finished.emplace_back(std::move(done), std::move(outcome));
    s.anyFinished.store(true);
    return;
  }
  std::unique_lock lock(s.mutex);
  const uint64_t batch = s.batch.load();
  if (s.EarlierBatchOf(job.target, batch)) {
    s.work.notify_one();  // it is due: the writer may not have been woken for it yet
    s.settled.wait(lock, [&] { return !s.EarlierBatchOf(job.target, batch); });
  }
  // A queued write of this batch is replaced: the new snapshot holds its changes.
  for (auto it = s.queue.begin(); it != s.queue.end();) {
    if (it->job.target == job.target) {
      Outcome dropped;
      dropped.superseded = true;
      s.finished.emplace_back(std::move(it->done), std::move(dropped));
      s.anyFinished.store(true);
      it = s.queue.erase(it);
    } else {
      ++it;
    }
  }
  s.queue.push_back({std::move(job), std::move(done), batch, {}});
  s.queued.store(s.queue.size());
  if (!s.thread.joinable()) s.thread = std::thread([&s] { s.Loop(); });
  // A write of the present batch waits for its end: waking the writer now would only take a
  // core from the frame.
  if (s.flushing > 0) s.work.notify_one();
}

void FileWriter::Run(Task task, Done done) {
  State& s = *state_;
  if (MR_FILE_WRITER_INLINE) {
    Outcome outcome = task();
    std::lock_guard lock(s.mutex);
    s.finished.emplace_back(std::move(done), std::move(outcome));
    s.anyFinished.store(true);
    return;
  }
  std::lock_guard lock(s.mutex);
  Entry e;
  e.done = std::move(done);
  e.batch = s.batch.load();
  e.task = std::move(task);
  s.queue.push_back(std::move(e));
  s.queued.store(s.queue.size());
  if (!s.thread.joinable()) s.thread = std::thread([&s] { s.Loop(); });
  // As a write: taken at the batch's end, so the frame is not asked to wake the writer.
  if (s.flushing > 0) s.work.notify_one();
}

void FileWriter::NextBatch() {
  State& s = *state_;
  ++s.batch;
  if (s.queued.load() == 0) return;  // most frames write nothing: no lock, and the writer sleeps on
  {
    std::lock_guard lock(s.mutex);  // between the writer's look at the batch and its sleep
  }
  s.work.notify_one();
}

void FileWriter::Poll() {
  if (!state_->anyFinished.load()) return;
  std::vector<std::pair<Done, Outcome>> finished;
  {
    std::lock_guard lock(state_->mutex);
    finished.swap(state_->finished);
    state_->anyFinished.store(false);
  }
  for (auto& [done, outcome] : finished)
    if (done) done(outcome);
}

void FileWriter::Drain() {
  {
    std::unique_lock lock(state_->mutex);
    ++state_->flushing;
    state_->work.notify_one();
    state_->settled.wait(lock, [this] { return state_->queue.empty() && !state_->running; });
    --state_->flushing;
  }
  Poll();
}

void FileWriter::WaitFor(const fs::path& target) {
  {
    std::unique_lock lock(state_->mutex);
    if (state_->Busy(target)) {
      ++state_->flushing;
      state_->work.notify_one();
      state_->settled.wait(lock, [&] { return !state_->Busy(target); });
      --state_->flushing;
    }
  }
  Poll();
}

size_t FileWriter::Pending() const {
  std::lock_guard lock(state_->mutex);
  return state_->queue.size() + (state_->running ? 1 : 0);
}

void FileWriter::SetSink(Sink sink) {
  std::lock_guard lock(state_->mutex);
  state_->sink = std::move(sink);
}

bool FileWriter::WriteToDisk(const Job& job, std::string& why) {
  std::error_code ec;
  fs::create_directories(job.target.parent_path(), ec);  // a failure shows at the open
  std::string temporary = job.temporary.string();
  const bool unique = temporary.size() >= 6 && temporary.compare(temporary.size() - 6, 6, "XXXXXX") == 0;
  const int fd =
      unique ? ::mkstemp(temporary.data()) : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = ErrnoText();
    return false;
  }
  bool ok = WriteAll(fd, job.bytes) && ::fsync(fd) == 0;
  if (!ok) why = ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (ok && job.failBeforeRename) {
    ok = false;
    why = "simulated failure before rename";
  }
  if (ok && ::rename(temporary.c_str(), job.target.c_str()) != 0) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (job.syncFolder) SyncFolder(job.target.parent_path());
  return true;
}
