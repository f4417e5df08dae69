#pragma once
// The player's fastest win of a level, kept as a small file in the data folder
// (ghosts/level-<n>.json, n one-based): the racer's distance along the path and its monster type
// at ten samples a second of game time, so a later race of the level can run it beside the
// racer. One JSON line of a few KB: at most kMaxSamples samples (a minute), and a file above
// kMaxFileBytes is not read at all.
//
// A file that cannot be used (cut short, garbage, too large, another level's, numbers out of
// range, a folder or a pipe in its place) is ignored with one warning line and left as it is;
// only a better win replaces it, and nothing in the place of a file is ever written over.
// Writes go through the file writer (temporary file, flush, rename), off the frame where the
// writer has a thread; in the browser the data folder is copied to its storage after the change.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GhostRun {
  /// Seconds of game time between two samples.
  static constexpr float kSampleSeconds = 0.1f;
  static constexpr std::size_t kMaxSamples = 600;
  static constexpr std::size_t kMaxFileBytes = 8 * 1024;
  /// Largest type value a sample may hold (the monster types' values run from 0).
  static constexpr int kMaxType = 10;
  /// Largest distance a sample may hold: far beyond any track, below what breaks the text form.
  static constexpr float kMaxDistance = 100000.0f;

  /// Zero-based level index the run was won in.
  int32_t level = 0;
  /// Game time of the win, seconds.
  float seconds = 0;
  /// Distance travelled at sample k, taken at k x kSampleSeconds; never decreasing.
  std::vector<float> distances;
  /// Monster type at sample k (a MonsterType value).
  std::vector<int32_t> types;

  /// The distance at `time` seconds: linear between samples, the last one after the end.
  float DistanceAt(float time) const;
  /// The type of the sample at or before `time`.
  int32_t TypeAt(float time) const;
};

namespace GhostFile {
/// <data folder>/ghosts/level-<level + 1>.json.
std::filesystem::path PathFor(const std::filesystem::path& dataFolder, int32_t level);

/// The file's text.
std::string Encode(const GhostRun& run);
/// The run in `text`, or none with the reason in `why`: malformed JSON, a missing or mistyped
/// field, another level than `level`, lengths that differ or exceed kMaxSamples, no samples, a
/// distance not finite, negative, decreasing or above kMaxDistance, a type out of range, a time
/// not finite or not positive.
std::optional<GhostRun> Decode(std::string_view text, int32_t level, std::string& why);

/// The kept run of `level` from the data folder, or none: no file (silently), or a file that
/// cannot be used (one warning line naming it and why). Waits for a pending write of the file.
/// Never blocks on a pipe and never reads more than kMaxFileBytes + 1 bytes.
std::optional<GhostRun> Load(const std::filesystem::path& dataFolder, int32_t level);

/// Hands the run's file to the file writer, replacing the kept one. False (with one warning) when
/// the run is not storable or something that is not a regular file stands in the file's place.
bool Save(const std::filesystem::path& dataFolder, const GhostRun& run);
}  // namespace GhostFile
