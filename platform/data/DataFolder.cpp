#include "platform/data/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
std::optional<fs::path>& Explicit() {
  static std::optional<fs::path> path;
  return path;
}
std::optional<fs::path>& ExplicitContent() {
  static std::optional<fs::path> path;
  return path;
}
}  // namespace

fs::path DataFolder::Path() {
  fs::path p;
  if (Explicit()) {
    p = *Explicit();
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    p = fs::path(xdg) / "monster-race";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    p = fs::path(home) / ".local" / "share" / "monster-race";
  } else {
    p = fs::current_path() / ".monster-race";
  }
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec) Log::Error("Cannot create the data folder " + p.string() + ": " + ec.message());
  return p;
}

void DataFolder::SetPath(const fs::path& path) { Explicit() = path; }
void DataFolder::Reset() { Explicit().reset(); }

fs::path ContentFolder::Path() {
  if (ExplicitContent()) return *ExplicitContent();
  if (const char* env = std::getenv("MR_CONTENT_DIR"); env && *env) return fs::path(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "content" / "scenes", ec)) return dir / "content";
    }
  }
  return fs::current_path() / "content";
}

void ContentFolder::SetPath(const fs::path& path) { ExplicitContent() = path; }
