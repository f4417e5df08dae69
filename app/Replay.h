#pragma once
// Record and replay of a run. A recording is JSON lines, written and flushed as the run goes so
// a crash leaves everything up to it:
//   {"monster-race-replay":1,"seed":S,"content":"<fingerprint>","width":W,"height":H,"prefs":TEXT|null,
//    "today":"YYYY-MM-DD"}                         the run's UTC date: the day a Daily tap races
//   {"frame":F,"dt":SECONDS}                       a frame whose time was not 1/60 s (window runs)
//   {"frame":F,"event":"down"|"move"|"up","x":X,"y":Y}   pointer, canvas pixels, origin bottom left
//   {"frame":F,"event":"key-down"|"key-up","key":K}
//   {"frame":F,"level":L,"won":B,"result":"Level ...","hash":"<state hash>"}   after every level end
//   {"frame":F,"end":true}                          the run stopped normally after F frames
// Events of frame F go into the input queue before frame F (counted from 0) runs.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelWatcher.h"
#include "app/RecordingFile.h"
#include "platform/core/Input.h"

/// The seed whose draws the generator makes when no seed was given.
inline constexpr uint64_t kDefaultSeed = 0x5EED;

class Engine;
class Recorder;
class Replayer;
/// A replay runs headless unless --window, as long as the recording, with its seed and size.
void PrepareReplayOptions(Options& o);
/// Opens the recording or the replay the options ask for; false with the message printed.
bool StartTape(const Options& o, Engine& engine, std::unique_ptr<Recorder>& recorder,
               std::unique_ptr<Replayer>& replayer);

/// A hash over every file under the content folder, paths and bytes, in path order.
std::string ContentFingerprint(const std::filesystem::path& folder);
/// A hash of the racers' positions, speeds and monster types, the level counter and game time.
std::string StateHash(Engine& engine);

/// Writes a recording as the run goes.
class Recorder {
 public:
  ~Recorder();
  bool Open(const std::filesystem::path& file, uint64_t seed, int width, int height);
  /// Notes the frame's time and the input queued for it.
  void BeforeFrame(Engine& engine, int frame, float seconds);
  void LevelEnded(int frame, const LevelResult& result, const std::string& hash);
  void End(int frame);
  /// A line could not be written (a full disk, a file size limit): the run ends, said once.
  bool failed() const { return failed_; }

 private:
  void Line(const std::string& text);
  FILE* file_ = nullptr;
  std::filesystem::path path_;
  bool failed_ = false;
};

/// A new empty data folder for a replay under $TMPDIR (else /tmp); empty with `error` set when
/// none can be made.
std::filesystem::path MakeReplayDataFolder(std::string& error);

/// Why the run must not write `file` (--record, --screenshot), or "" when it may: a file of the
/// data folder would be truncated before the game reads it, and a pipe or a device may block or
/// swallow the recording.
std::string OutputProblem(const std::filesystem::path& file, const std::filesystem::path& dataFolder);

/// Plays a recording back and checks it.
class Replayer {
 public:
  ~Replayer();
  /// Reads the file, checks the content, sets seed, screen and data folder; false with the
  /// message printed.
  bool Start(Engine& engine, const std::filesystem::path& file, bool dataDirGiven);
  /// Replaces this frame's input with the recorded one; returns the frame's time.
  float BeforeFrame(Engine& engine, int frame);
  /// Compares a level end with the recorded one; false (message printed) on a mismatch.
  bool LevelEnded(int frame, const LevelResult& result, const std::string& hash);
  /// After frame `frame` ran: false when the replay is over (done() tells whether it matched).
  bool AfterFrame(int frame);
  bool failed() const { return failed_; }

 private:
  bool Fail(const std::string& text);
  Recording rec_;
  std::string file_;
  size_t nextEvent_ = 0, nextTime_ = 0, nextLevel_ = 0;
  bool failed_ = false;
  std::filesystem::path tempData_;
};
