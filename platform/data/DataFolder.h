#pragma once
// Where the game keeps what it writes: stored preferences, save files, the analytics event log.
#include <filesystem>

namespace DataFolder {
/// The data folder: the one set by SetPath (--data-dir), else $XDG_DATA_HOME/monster-race,
/// else ~/.local/share/monster-race. Created on first use.
std::filesystem::path Path();
void SetPath(const std::filesystem::path& path);
/// Forgets an explicit path, so Path() follows the environment again.
void Reset();
}  // namespace DataFolder

namespace ContentFolder {
/// The authored content: $MR_CONTENT_DIR, else the content/ folder found beside or above the
/// executable, else ./content.
std::filesystem::path Path();
void SetPath(const std::filesystem::path& path);
}  // namespace ContentFolder
