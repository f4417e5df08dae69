#pragma once
// On the desktop the longest wait between a tap and its sound is OpenAL Soft's output buffer:
// its period size times its period count, 1024 x 3 frames by default (70 ms at 44.1 kHz), more
// than the game's whole budget. Where neither the player nor the system sets those two, the
// game asks for a shorter buffer through ALSOFT_CONF, OpenAL Soft's documented extra config
// file, for the opening of its device only. A config that sets them, or an ALSOFT_CONF already
// given, is left to rule: nothing of the player's own is overridden.
#include <filesystem>
#include <string>
#include <vector>

namespace DeviceConfig {
inline constexpr int kPeriodFrames = 512;
inline constexpr int kPeriods = 3;

/// The config-file lines that ask OpenAL Soft for that buffer.
std::string LowLatencyLines();
/// OpenAL Soft's config files on this system, existing or not (the system's, the player's and
/// the one beside the executable), from the environment as OpenAL Soft reads it.
std::vector<std::filesystem::path> ConfigFiles();
/// Whether one of `files` sets the period size or the period count, in any block.
bool SetsPeriods(const std::vector<std::filesystem::path>& files);

/// For its lifetime, ALSOFT_CONF names a temporary file of LowLatencyLines, unless ALSOFT_CONF
/// is set already or ConfigFiles set the periods; afterwards both are gone again. OpenAL Soft
/// reads its config once, when the process opens its first device: open it inside this scope.
class ScopedLowLatency {
 public:
  ScopedLowLatency();
  ~ScopedLowLatency();
  ScopedLowLatency(const ScopedLowLatency&) = delete;
  ScopedLowLatency& operator=(const ScopedLowLatency&) = delete;
  /// Whether the shorter buffer was asked for.
  bool active() const { return !file_.empty(); }

 private:
  std::filesystem::path file_;
};
}  // namespace DeviceConfig
