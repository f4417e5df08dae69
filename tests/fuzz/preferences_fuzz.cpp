// libFuzzer target for the stored-preferences loader (built by tests/fuzz/run.sh, not by
// CMake). Any file loads or is kept aside without a crash, and whatever the store then writes
// reads back as the same values: it never writes a file it cannot read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/StoredPreferences.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path dir = [] {
    Log::SetStderrEnabled(false);
    // Every write is fsynced: on a memory file system when there is one, so the fuzzer stays fast.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("mr_prefs_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  const fs::path file = dir / "prefs.json";
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  PreferencesStore first;
  first.SetFile(file);
  const int level = first.GetInt("LevelIndex", -1);
  const float volume = first.GetFloat("MusicVolume", -1.0f);
  const std::string name = first.GetString("Name", "none");
  first.SetString("Fuzz", "written");  // rewrites every key it kept
  PreferencesStore second;
  second.SetFile(file);
  if (second.GetString("Fuzz") != "written") __builtin_trap();
  if (second.GetInt("LevelIndex", -1) != level) __builtin_trap();
  if (second.GetFloat("MusicVolume", -1.0f) != volume) __builtin_trap();
  if (second.GetString("Name", "none") != name) __builtin_trap();
  return 0;
}
