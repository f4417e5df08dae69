#include "platform/audio/DeviceConfig.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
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
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
      const size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line[start] == '#') continue;
      const size_t equals = line.find('=', start);
      if (equals == std::string::npos) continue;
      std::string key = line.substr(start, equals - start);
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
  const fs::path file = fs::temp_directory_path(ec) / ("monster-race-alsoft-" + std::to_string(::getpid()) + ".conf");
  if (ec) return;
  std::ofstream(file) << LowLatencyLines();
  if (!fs::exists(file, ec)) return;
  file_ = file;
  setenv("ALSOFT_CONF", file_.c_str(), 1);
}

ScopedLowLatency::~ScopedLowLatency() {
  if (file_.empty()) return;
  unsetenv("ALSOFT_CONF");
  std::error_code ec;
  fs::remove(file_, ec);
}
}  // namespace DeviceConfig
