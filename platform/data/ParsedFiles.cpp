/*
 * Keeps parsed documents in one static map and compares each with the file on disk at lookup.
 * Store records the modification time and size, and Find drops an entry when either differs.
 * Documents are shared and const, so one already handed out outlives its entry.
 */
#include "platform/data/ParsedFiles.h"

#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Entry {
  fs::file_time_type modified;
  uintmax_t size = 0;
  std::shared_ptr<const nlohmann::json> doc;
};
std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}
bool Examine(const fs::path& file, fs::file_time_type& modified, uintmax_t& size) {
  std::error_code timeError, sizeError;
  modified = fs::last_write_time(file, timeError);
  size = fs::file_size(file, sizeError);
  return !timeError && !sizeError;
}
}  // namespace

std::shared_ptr<const nlohmann::json> ParsedFiles::Find(const fs::path& file) {
  auto it = Entries().find(file.string());
  if (it == Entries().end()) return nullptr;
  fs::file_time_type modified;
  uintmax_t size = 0;
  // A file that can no longer be examined, such as a deleted one, counts as changed.
  if (!Examine(file, modified, size) || modified != it->second.modified || size != it->second.size) {
    Entries().erase(it);
    return nullptr;
  }
  return it->second.doc;
}

void ParsedFiles::Store(const fs::path& file, nlohmann::json doc) {
  Entry e;
  if (!Examine(file, e.modified, e.size)) return;
  e.doc = std::make_shared<const nlohmann::json>(std::move(doc));
  Entries()[file.string()] = std::move(e);
}

void ParsedFiles::Clear() { Entries().clear(); }
