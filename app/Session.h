#pragma once
// One run of the game: the engine with the content's scenes, the autoplay bot when asked for,
// and the level result lines. The headless loop and the window loop both drive it frame by frame.
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/LevelWatcher.h"
#include "app/Replay.h"

class Engine;

class Session {
 public:
  /// The SDK entries a run keeps in memory at least (SdkRecorder::SetKeptEntries).
  static constexpr size_t kSessionSdkEntries = 64;
  explicit Session(const Options& options);
  ~Session();  // ends the recording
  /// Registers the content's scenes and loads scene 0; false (with a message) on bad content.
  bool Start();
  /// Runs one frame of `seconds`; false once the run is over (levels done or bad content).
  bool Frame(float seconds);
  /// Prints the summary line of an autoplay run.
  void PrintSummary() const;
  /// The share line of the daily race that just ended, its track and whether it counted.
  void PrintDaily(uint32_t i_Track) const;
  int exitCode() const { return exitCode_; }
  int levelsEnded() const { return levelsEnded_; }
  Engine& engine() { return *engine_; }
  const AutoplayBot* bot() const { return bot_ ? &*bot_ : nullptr; }

 private:
  /// Record and replay around one frame; false ends the run.
  float TapeBeforeFrame(float seconds);
  void EndTape();
  bool TapeAfterFrame(const LevelResult* ended);
  const Options& options_;
  // Before the engine, so they go after it: the replay's temporary data folder outlives it.
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<Replayer> replayer_;
  LevelWatcher watcher_;
  int pointerDowns_ = 0;
  // Held apart, so the files that include this one need not compile the engine header.
  std::unique_ptr<Engine> engine_;
  std::optional<AutoplayBot> bot_;
  int levelsEnded_ = 0, levelsWon_ = 0;
  int wrongSwitches_ = 0;
  int64_t frames_ = 0;
  int exitCode_ = 0;
};

/// The seed of one level's run of --each-level, made from the run's seed and the level (one-based).
uint64_t LevelSeed(uint64_t seed, int64_t level);
