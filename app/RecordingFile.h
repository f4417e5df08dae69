#pragma once
// The recording file of a run (JSON lines, see the README): what it holds and its bounded
// reader, apart from the game so that the reader can be fuzzed on its own.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Input.h"

/// The name an input event has in a recording ("down", "key-up", ...).
const char* EventKindName(Input::Event::Kind kind);

struct Recording {
  uint64_t seed = 0;
  std::string content;
  int width = 0, height = 0;
  std::optional<std::string> prefs;  // the stored preferences the run started from
  std::string today;                 // the run's UTC date (its daily race), "" in older recordings
  struct Event {
    int frame;
    Input::Event event;
  };
  struct LevelEnd {
    int frame;
    int64_t level;
    bool won;
    std::string result, hash;
  };
  std::vector<std::pair<int, float>> frameTimes;
  std::vector<Event> events;
  std::vector<LevelEnd> levels;
  int endFrame = -1;  // -1: no end line, the recorded run stopped early
  int lastFrame = 0;  // the highest frame any line names
};

/// Reads a recording; false with "line N: what" in `error`. A last line cut off in the middle
/// (no newline, not JSON) counts as the run's crash, not as a malformed file.
bool ReadRecording(const std::filesystem::path& file, Recording& out, std::string& error);
/// Reads only the header's seed and size, for setting up the window before the run.
bool ReadRecordingHeader(const std::filesystem::path& file, Recording& out);
