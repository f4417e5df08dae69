#pragma once
// Linked shader programs kept in a file between runs (glGetProgramBinary / glProgramBinary),
// so a later start takes them from there and the GL driver's shader compiler is not started.
//
// One file holds the driver's name (vendor, renderer, version) and, per program, its whole
// source text (version line, both shaders, attribute names) and the driver's binary. The file
// ends with a checksum. A file of another driver is dropped quietly; a short or damaged one
// gets one warning line; either way the programs are compiled and the file written again. A
// binary the driver refuses is compiled from source and replaced; programs an older build kept
// and this one no longer asks for are left out when the file is written. The file is a cache, never
// the player's data: losing it costs one slower start.
//
// The browser build has no program binaries: there the cache is never made.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gl {
class ProgramCache {
 public:
  struct Entry {
    std::string source;  // the whole program text the binary was made from
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    bool used = false;  // found or put since Load
  };
  enum class FileState { Missing, Loaded, OtherDriver, Damaged };

  /// `driver` names the GL the binaries belong to; `file` is where they are kept.
  ProgramCache(std::filesystem::path file, std::string driver);

  /// Reads the file; what is in it replaces the entries. A damaged file logs one warning.
  FileState Load();
  /// Writes the entries to the file through a temporary file and a rename, creating the
  /// folder; false with one warning line when that fails (the old file, if any, stays).
  bool Save();

  /// The binary kept for `source`, or nullptr; a found entry counts as used.
  const Entry* Find(const std::string& source);
  /// Keeps (or replaces) the binary for `source`; marks the cache changed.
  void Put(std::string source, uint32_t format, std::vector<uint8_t> binary);
  /// Drops the entry for `source`, if any; marks the cache changed.
  void Drop(const std::string& source);
  /// Drops the entries neither found nor put since Load (programs of an older build).
  void DropUnused();

  /// Entries changed since Load or Save (so the file needs writing).
  bool changed() const { return changed_; }
  const std::filesystem::path& file() const { return file_; }
  const std::string& driver() const { return driver_; }
  /// For tests that write a file of their own making.
  std::vector<Entry>& entries() { return entries_; }

  /// Programs taken from the cache / compiled from source by BuildProgram since the start.
  int reused = 0, compiled = 0;

 private:
  std::filesystem::path file_;
  std::string driver_;
  std::vector<Entry> entries_;
  bool changed_ = false;
};
}  // namespace gl
