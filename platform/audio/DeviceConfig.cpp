/*
 * Asks OpenAL Soft for a shorter output buffer by writing a small config file and naming it in the
 * environment. ScopedLowLatency drives it: the constructor checks what is already configured,
 * through ConfigFiles and SetsPeriods, before it writes the text from LowLatencyLines to a
 * temporary file. file_ is the one piece of state, and while it is empty the destructor touches
 * nothing.
 */
#include "platform/audio/DeviceConfig.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sstream>

namespace fs = std::filesystem;

namespace DeviceConfig {
std::string LowLatencyLines() {
  std::ostringstream out;
  out << "[general]\nperiod_size = " << kPeriodFrames << "\nperiods = " << kPeriods << "\n";
  return out.str();
}

std::vector<fs::path> ConfigFiles() {
  std::vector<fs::path> files;
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::istringstream list(dirs && *dirs ? dirs : "/etc/xdg");
  for (std::string dir; std::getline(list, dir, ':');)
    if (!dir.empty()) files.push_back(fs::path(dir) / "alsoft.conf");
  files.emplace_back("/etc/openal/alsoft.conf");
  const char* home = std::getenv("HOME");
  if (home && *home) files.push_back(fs::path(home) / ".alsoftrc");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config) files.push_back(fs::path(config) / "alsoft.conf");
  else if (home && *home) files.push_back(fs::path(home) / ".config" / "alsoft.conf");
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) files.push_back(exe.parent_path() / "alsoft.conf");
  return files;
}

bool SetsPeriods(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    // A file that is missing or unreadable yields no lines and so sets nothing.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line[start] == '#') continue;
      const size_t equals = line.find('=', start);
      if (equals == std::string::npos) continue;
      std::string key = line.substr(start, equals - start);
      // From "periods = 4" the key "periods " becomes "periods". For a line starting with '=' the
      // key is empty, npos + 1 wraps to 0 and the erase changes nothing.
      key.erase(key.find_last_not_of(" \t") + 1);
      if (key == "period_size" || key == "periods") return true;
    }
  }
  return false;
}

ScopedLowLatency::ScopedLowLatency() {
  const char* given = std::getenv("ALSOFT_CONF");
  if ((given && *given) || SetsPeriods(ConfigFiles())) return;
  std::error_code ec;
  const fs::path dir = fs::temp_directory_path(ec);
  if (ec) return;
  // A name of its own, made by us alone (O_EXCL, mode 0600): the temporary folder is shared, and
  // a name another user could guess would let them plant the file or a link in its place.
  std::string name = (dir / "monster-race-alsoft-XXXXXX").string();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return;
  const std::string lines = LowLatencyLines();
  const bool written = ::write(fd, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
  ::close(fd);
  if (!written) {
    ::unlink(name.c_str());
    return;
  }
  // Set only after the whole file is written, so each earlier return leaves active() false.
  file_ = name;
  setenv("ALSOFT_CONF", file_.c_str(), 1);
}

ScopedLowLatency::~ScopedLowLatency() {
  if (file_.empty()) return;
  // The constructor goes ahead only where the variable was unset or empty, so there is no value to
  // put back.
  unsetenv("ALSOFT_CONF");
  std::error_code ec;
  fs::remove(file_, ec);
}
}  // namespace DeviceConfig
