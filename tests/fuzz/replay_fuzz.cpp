// libFuzzer target for the recording reader (built by tests/fuzz/run.sh, not by CMake). Any
// file is read or refused with a line number, without a crash, undefined behaviour or unbounded
// memory, and what it reads keeps the promises the replay relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/RecordingFile.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path file = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("mr_replay_fuzz_" + std::to_string(::getpid()) + ".jsonl");
  }();
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  Recording rec;
  std::string error;
  if (!ReadRecording(file, rec, error)) {
    if (error.rfind("line ", 0) != 0 && error != "cannot be read") __builtin_trap();
  } else {
    if (rec.width < 64 || rec.width > 8192 || rec.height < 64 || rec.height > 8192) __builtin_trap();
    int last = 0;
    for (const Recording::Event& e : rec.events) {
      if (e.frame < last || !std::isfinite(e.event.pos.x) || !std::isfinite(e.event.pos.y)) __builtin_trap();
      last = e.frame;
    }
    for (const Recording::LevelEnd& l : rec.levels)
      if (l.level < 1) __builtin_trap();
  }
  Recording header;
  ReadRecordingHeader(file, header);
  return 0;
}
