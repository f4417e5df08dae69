#include "platform/data/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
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
    std::error_code here;
    const fs::path cwd = fs::current_path(here);  // may be gone: no folder is left to use
    p = (here ? fs::path(".") : cwd) / ".monster-race";
  }
  std::error_code ec;
  fs::create_directories(p, ec);
  if (!ec && ::access(p.c_str(), W_OK) != 0) ec = std::error_code(errno, std::generic_category());
  // Once per run and folder: every access lands here.
  static std::set<fs::path> reported;
  if (ec && reported.insert(p).second) Log::Error("progress is not saved: " + p.string() + ": " + ec.message());
  return p;
}

bool DataFolder::Usable() {
  std::error_code ec;
  const fs::path p = Path();
  return fs::is_directory(p, ec) && ::access(p.c_str(), W_OK) == 0;
}

bool DataFolder::Lock(std::string& error) {
  static int held = -1, heldFolder = -1;
  static fs::path heldFor;
  const fs::path folder = Path();
  if ((held >= 0 || heldFolder >= 0) && heldFor == folder) return true;
  // The folder itself is locked too, so neither a folder in the lock file's place nor the lock
  // file deleted under a running game lets a second game in.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0 && ::flock(dirFd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(dirFd);
    error = why == EWOULDBLOCK ? "another game is using the data folder " + folder.string()
                               : "cannot lock " + folder.string() + ": " + std::strerror(why);
    return false;
  }
  auto keep = [&](int fd) {
    if (held >= 0) ::close(held);
    if (heldFolder >= 0) ::close(heldFolder);
    held = fd;
    heldFolder = dirFd;
    heldFor = folder;
  };
  const fs::path file = folder / kLockFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0 && dirFd >= 0) {
    keep(-1);  // the folder's own lock keeps a second game out
    return true;
  }
  if (fd < 0) {
    // A folder the game cannot write to holds nothing a second game could overwrite either:
    // the run goes on as before, unlocked, and its writes report their own failures.
    if (Usable())  // else the run has said its progress is not saved
      Log::Warning("The data folder " + folder.string() + " cannot be locked for this game (" + file.string() + ": " +
                   std::strerror(errno) + ")");
    return true;
  }
  // Advisory and tied to the open file: it goes away with the process, also after kill -9.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (dirFd >= 0) ::close(dirFd);
    error = why == EWOULDBLOCK ? "another game is using the data folder " + folder.string()
                               : "cannot lock " + file.string() + ": " + std::strerror(why);
    return false;
  }
  keep(fd);
  return true;
}

namespace {
struct Seen {
  uint64_t generation = 1;
  std::optional<std::string> xdg, home;  // the variables as last read
};
Seen& Generations() {
  static Seen seen;
  return seen;
}
// Whether the variable still reads `was`; it is noted when it does not.
bool Same(const char* name, std::optional<std::string>& was) {
  const char* now = std::getenv(name);
  if (!now ? !was : (was && *was == now)) return true;
  was = now ? std::optional<std::string>(now) : std::nullopt;
  return false;
}
}  // namespace

void DataFolder::SetPath(const fs::path& path) {
  Explicit() = path;
  ++Generations().generation;
}
void DataFolder::Reset() {
  Explicit().reset();
  ++Generations().generation;
}

uint64_t DataFolder::Generation() {
  Seen& seen = Generations();
  if (Explicit()) return seen.generation;
  // Both read each time (no short cut): each keeps its own last value.
  const bool xdg = Same("XDG_DATA_HOME", seen.xdg);
  const bool home = Same("HOME", seen.home);
  if (!xdg || !home) ++seen.generation;
  return seen.generation;
}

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
  const fs::path here = fs::current_path(ec);  // a deleted current folder must not throw
  return ec ? fs::path("content") : here / "content";
}

void ContentFolder::SetPath(const fs::path& path) { ExplicitContent() = path; }

std::vector<fs::path> ContentFolder::Places() {
  if (ExplicitContent()) return {*ExplicitContent()};
  if (const char* env = std::getenv("MR_CONTENT_DIR"); env && *env) return {fs::path(env)};
  std::vector<fs::path> places;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec)
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
      places.push_back(dir / "content");
  const fs::path here = fs::current_path(ec);
  places.push_back(ec ? fs::path("content") : here / "content");
  return places;
}

std::string ContentFolder::Missing() {
  std::error_code ec;
  if (fs::is_directory(Path() / "scenes", ec)) return "";
  if (ExplicitContent() || (std::getenv("MR_CONTENT_DIR") && *std::getenv("MR_CONTENT_DIR")))
    return "no scenes found under " + Path().string() + (ExplicitContent() ? "" : " (MR_CONTENT_DIR)");
  std::string line = "no scenes found under any of";
  for (const fs::path& place : Places()) line += " " + place.string();
  return line + " (MR_CONTENT_DIR names the content folder)";
}
