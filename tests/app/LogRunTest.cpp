// Where the log goes in a real run: all of it into the data folder's log file; on the terminal
// only warnings and real errors, unless --verbose asks for the rest.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/data/DataFolder.h"

namespace fs = std::filesystem;

namespace {
/// Stderr only (stdout is the result lines); status in `status`.
std::string RunForStderr(const std::string& args, int& status) {
  // The order of the redirections matters: stderr is first pointed at the pipe, then stdout alone
  // goes to /dev/null. The other way round both would be discarded.
  const std::string command = "'" MR_MONSTER_RACE "' " + args + " 2>&1 >/dev/null";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  // pclose gives a wait status, not an exit code; a run ended by a signal becomes -1 and cannot
  // pass for success.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}
// A file that cannot be opened gives an empty string, so the searches in it fail.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

TEST(LogRun, ANormalRunWritesTheWholeLogToTheFileAndOnlyWarningsToTheTerminal) {
  const fs::path data = DataFolder::Path() / "log-run";
  // Clears the logs of an earlier test run, which could otherwise satisfy the searches below.
  fs::remove_all(data);
  const std::string args = "--headless --autoplay smart --levels 1 --seed 1 --data-dir '" + data.string() + "'";
  // Starts at -1 because a failed popen returns without setting it, and the check below must then
  // fail.
  int status = -1;
  const std::string terminal = RunForStderr(args, status);
  ASSERT_EQ(status, 0) << terminal;
  std::istringstream lines(terminal);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("[warning] ", 0), 0u) << "on the terminal of a normal run: " << line;

  const std::string log = Read(data / "logs" / "monster-race.log");
  for (const char* line :
       {"[info] Start! Level : 1", "[error] Current Level 0 (WinScreen)", "[error] Monster type to unlock ",
        "[error] Previous Progress ", "[error] Current Progress ", " (Player)\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
  // Warnings reach both.
  std::istringstream warnings(terminal);
  // Needs a stream of its own, as the first one has been read to its end.
  for (std::string line; std::getline(warnings, line);) EXPECT_NE(log.find(line), std::string::npos) << line;

  // Runs in the same data folder on purpose: this second start is what moves the first log to
  // monster-race.1.log, checked below.
  const std::string verbose = RunForStderr(args + " --verbose", status);
  ASSERT_EQ(status, 0) << verbose;
  for (const char* line : {"[info] Start! Level : ", "[error] Current Progress ", " (Player)\n"})
    EXPECT_NE(verbose.find(line), std::string::npos) << line << " in\n" << verbose;
  EXPECT_NE(Read(data / "logs" / "monster-race.1.log").find("[error] Current Progress "), std::string::npos)
      << "the first run's log is kept beside the second's";
}
