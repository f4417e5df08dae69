#pragma once
// Whole-file reads for tests that check what a run left on the disk.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/// The file's bytes, or an empty string when it cannot be opened.
inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
