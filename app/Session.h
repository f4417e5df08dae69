#pragma once
// One run of the game: the engine with the content's scenes, the autoplay bot when asked for,
// and the level result lines. The headless loop and the window loop both drive it frame by frame.
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "platform/core/Engine.h"

class Session {
 public:
  explicit Session(const Options& options);
  /// Registers the content's scenes and loads scene 0; false (with a message) on bad content.
  bool Start();
  /// Runs one frame of `seconds`; false once the run is over (levels done or bad content).
  bool Frame(float seconds);
  /// Prints the summary line of an autoplay run.
  void PrintSummary() const;
  int exitCode() const { return exitCode_; }
  int levelsEnded() const { return levelsEnded_; }
  Engine& engine() { return engine_; }

 private:
  const Options& options_;
  Engine engine_;
  std::optional<AutoplayBot> bot_;
  int levelsEnded_ = 0, levelsWon_ = 0, frames_ = 0;
  int exitCode_ = 0;
};
