#pragma once
// Whole-file writes off the game thread: the stored preferences hand over a snapshot of the
// file's new bytes, and the writer's own thread puts them in a temporary file
// beside the target, flushes it to the disk and renames it over the target (and flushes the
// folder when asked).
// The target always holds one complete version, so a kill at any moment leaves a file that
// parses, the old one or the new one.
//
// Order: writes (and tasks, see Run) reach the disk in the order they were asked for. Writes are taken in batches
// (one frame: the stored preferences start a batch at each frame start): the writer takes a
// write once its batch has ended, or when someone waits for it, so a frame's changes to one
// file become one write: a queued write that a newer one of the same batch replaces is
// dropped, and the newer one takes its turn at the back. A write of a later batch first waits
// until the earlier batches' writes of that file are on the disk, so a kill never loses more
// than the latest batch's changes (a level end); on a phone a level takes seconds and a write
// milliseconds, so this wait is not met, while a headless run faster than the disk meets it.
//
// Outcomes come back on the thread that asks: Poll() (or Drain()) runs the done calls of the
// finished writes, in order, so their log lines never come from the writer's thread.
// Without threads (the browser build, whose page copies the folder to its storage after every
// change) a write happens inside the call, as before.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

class FileWriter {
 public:
  struct Job {
    std::filesystem::path target;
    std::string bytes;
    /// The temporary file beside the target: a whole path, or a mkstemp template ending in
    /// "XXXXXX" (the file is then made exclusively, so it can never be an existing file).
    std::filesystem::path temporary;
    /// Also flush the folder after the rename, so that the rename itself survives a power cut
    /// (a kill needs no flush at all: the kernel keeps what was written).
    bool syncFolder = false;
    /// Test hook: the write stops after the temporary file is written, before the rename.
    bool failBeforeRename = false;
    /// When set, makes `bytes` on the writer's thread before the write (the stored
    /// preferences hand over their values, not their text); false with `why` writes nothing.
    std::function<bool(std::string& bytes, std::string& why)> make = nullptr;
  };
  struct Outcome {
    bool written = false;
    bool superseded = false;  // dropped for a newer write of the same file in the same batch
    std::string why;          // when neither: what failed
    /// A task's log lines, for its done call to say on the asking thread.
    std::vector<std::pair<LogLevel, std::string>> lines;
  };
  using Done = std::function<void(const Outcome&)>;
  /// What carries a job to the disk, on the writer's thread; false with `why` on a failure.
  using Sink = std::function<bool(const Job&, std::string& why)>;

  /// The process's writer. Its destructor drains it (a process that returns from main or
  /// calls exit has every write on the disk).
  static FileWriter& Shared();

  FileWriter();
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// Queues the write; `done` runs at a later Poll or Drain on the asking thread.
  void Write(Job job, Done done = {});
  /// Work of another shape for the writer's thread (the analytics event log's appends): it
  /// runs in the order asked among the writes, under the same batches, and its outcome comes
  /// back to `done` as a write's does. It must not log: its outcome says what went wrong.
  using Task = std::function<Outcome()>;
  void Run(Task task, Done done = {});
  /// Starts a new batch: writes asked from now on wait for the earlier batches' writes of the
  /// same file instead of replacing them.
  void NextBatch();
  /// Runs the done calls of the writes finished so far.
  void Poll();
  /// Waits until every write asked so far is finished, then polls.
  void Drain();
  /// Waits until no write of `target` is queued or running (a reader of the file sees the
  /// last version asked for), then polls.
  void WaitFor(const std::filesystem::path& target);
  /// Writes queued or running.
  size_t Pending() const;

  /// Replaces the disk (nullptr: back to the disk). Set while the writer is idle.
  void SetSink(Sink sink);
  /// The disk's sink: temporary file, fsync, rename, folder fsync when asked.
  static bool WriteToDisk(const Job& job, std::string& why);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
