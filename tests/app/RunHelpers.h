/*
 * Command turns its arguments into one shell line, runs it and returns a Result holding the exit
 * status and everything printed, which Lines then narrows to the lines a test checks. TempDir
 * provides the folder for a run's files and removes it when it goes out of scope. FileLines and
 * WriteLines treat a file as a list of lines, so a test can read one, change it and write it back.
 */
#pragma once
// Running the monster-race command from a test: its output, status and a folder of its own.
#include <unistd.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/common/Files.h"

namespace run {
namespace fs = std::filesystem;

struct Result {
  // Stays -1 when the pipe cannot be opened, and is -1 too when the shell did not exit normally.
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline Result Command(const std::string& args, const std::string& env = "MR_CONTENT_DIR='" MR_CONTENT "'",
                      const fs::path& program = MR_MONSTER_RACE) {
  // Only the program is quoted here: env may hold assignments or a wrapping command, and args must
  // quote its own paths.
  std::string command = env + " '" + program.string() + "' " + args + " 2>&1";
  Result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
  int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& tag) {
    // The process id keeps test programs running side by side apart; within one process, tags must
    // differ.
    path = fs::temp_directory_path() / ("mr-app-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

/// The lines that start with one of the prefixes, in order.
inline std::vector<std::string> Lines(const std::string& output,
                                      std::vector<std::string> prefixes = {"Level ", "Summary:"}) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    // A last line without a newline is kept too.
    std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (const std::string& p : prefixes)
      if (line.rfind(p, 0) == 0) {
        lines.push_back(line);
        break;
      }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

inline std::vector<std::string> FileLines(const fs::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

inline void WriteLines(const fs::path& p, const std::vector<std::string>& lines) {
  std::ofstream out(p, std::ios::binary);
  for (const std::string& l : lines) out << l << '\n';
}
}  // namespace run
