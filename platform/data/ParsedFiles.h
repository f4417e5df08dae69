#pragma once
// Parsed content files kept for the run, so a scene loaded at every level is read and parsed
// once. Keyed by path; an entry counts only while the file keeps its modification time and
// size, so a file changed on disk is read again.
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

namespace ParsedFiles {
/// The parsed form of `file` if it was stored and the file has not changed since; else null.
std::shared_ptr<const nlohmann::json> Find(const std::filesystem::path& file);
/// Keeps the parsed form of `file` as it is on disk now (nothing when the file cannot be
/// examined).
void Store(const std::filesystem::path& file, nlohmann::json doc);
void Clear();
}  // namespace ParsedFiles
