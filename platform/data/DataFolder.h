#pragma once
// Where the game keeps what it writes: stored preferences, save files, the analytics event log,
// the renderer's cache.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace DataFolder {
/// The data folder: the one set by SetPath (--data-dir), else $XDG_DATA_HOME/monster-race,
/// else ~/.local/share/monster-race. Created on first use.
std::filesystem::path Path();
void SetPath(const std::filesystem::path& path);
/// False when the data folder in effect cannot be made or is not a folder: the run says so once
/// ("progress is not saved: ..."), and what would be written there reports nothing more.
bool Usable();
/// Makes the data folder this process's own for the rest of the run (an advisory lock on
/// kLockFileName in it). False with the reason in `error` when another process holds it; a
/// folder where the lock file cannot be made is used unlocked, with a warning.
bool Lock(std::string& error);
inline constexpr const char* kLockFileName = "lock";
/// What the renderer keeps between runs to start faster (losing it loses nothing stored).
inline constexpr const char* kProgramCacheFile = "cache/programs.bin";
/// Forgets an explicit path, so Path() follows the environment again.
void Reset();
/// A number that changes whenever Path() may answer another folder (SetPath, Reset, another
/// value of the variables it reads), without touching the file system: what keeps the
/// resolved folder may keep it while the number stays.
uint64_t Generation();
}  // namespace DataFolder

namespace ContentFolder {
/// The authored content: $MR_CONTENT_DIR, else the content/ folder found beside or above the
/// executable, else ./content.
std::filesystem::path Path();
void SetPath(const std::filesystem::path& path);
/// Where content is looked for, in order, for the line that says none was found: the folder set
/// or $MR_CONTENT_DIR alone when given, else every content/ beside or above the executable, then
/// ./content.
std::vector<std::filesystem::path> Places();
/// "" when Path() holds scenes/, else the line that names every place tried.
std::string Missing();
}  // namespace ContentFolder
