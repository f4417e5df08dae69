/*
 * Keeps linked GL programs in memory as a list of entries looked up by source text, and moves that
 * list to and from one checksummed file. Load fills the list, Find and Put mark what this run
 * uses, DropUnused removes the rest, and Save writes what remains. DropUnused belongs after the
 * programs have been asked for: straight after Load no entry is marked, so it would empty the
 * list. The changed_ flag carries the need to write from Load, Put and the drops to the caller,
 * and a successful Save clears it.
 */
#include "platform/render/ProgramCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace {
// Written as single characters so there is no closing zero and sizeof is exactly the 8 bytes
// stored.
constexpr char kMagic[8] = {'M', 'R', 'P', 'R', 'O', 'G', '1', '\n'};
// Far above a few programs' binaries; a larger file is not ours or is damaged.
constexpr size_t kMaxFileBytes = size_t(64) << 20;

uint64_t Checksum(const uint8_t* data, size_t n) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (size_t i = 0; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

// Low byte first on any machine, so 258 is stored as 2, 1, 0, 0; Reader::U32 undoes it.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
}
void PutBytes(std::vector<uint8_t>& out, const void* data, size_t n) {
  PutU32(out, uint32_t(n));
  const auto* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

// Reads the file's fields in order; any read past the end makes it fail for good.
struct Reader {
  const uint8_t* at;
  const uint8_t* end;
  bool ok = true;
  uint32_t U32() {
    // The comma expression clears ok and returns 0. Since ok never turns true again, a caller may
    // do several reads and test it once.
    if (end - at < 4) return ok = false, 0;
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(at[k]) << (8 * k);
    at += 4;
    return v;
  }
  template <typename Out>
  Out Bytes() {
    const uint32_t n = U32();
    // The length comes from the file, so it is compared with the bytes left before a pointer is
    // moved by it.
    if (!ok || uint64_t(end - at) < n) return ok = false, Out{};
    Out out(at, at + n);
    at += n;
    return out;
  }
};
}  // namespace

gl::ProgramCache::ProgramCache(std::filesystem::path file, std::string driver)
    : file_(std::move(file)), driver_(std::move(driver)) {}

gl::ProgramCache::FileState gl::ProgramCache::Load() {
  entries_.clear();
  changed_ = false;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return FileState::Missing;
  std::vector<uint8_t> bytes;
  char buffer[1 << 14];
  // The last, short read fails but still delivers bytes, hence the gcount test: 20000 bytes arrive
  // as 16384 and then 3616.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxFileBytes) break;
  }
  // Entries may already have been added when the damage shows, so they are cleared here; changed_
  // makes the caller see that the file needs writing.
  auto damaged = [&] {
    Log::Warning("GlRenderer: the shader cache " + file_.string() + " is damaged; compiling the shaders again");
    entries_.clear();
    changed_ = true;
    return FileState::Damaged;
  };
  // The size tests come first: under 16 bytes there is no room for magic and checksum, and memcmp
  // would read past the end.
  if (bytes.size() > kMaxFileBytes || bytes.size() < sizeof kMagic + 8 ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return damaged();
  const size_t body = bytes.size() - 8;
  uint64_t stored = 0;
  for (int k = 0; k < 8; ++k) stored |= uint64_t(bytes[body + size_t(k)]) << (8 * k);
  if (stored != Checksum(bytes.data(), body)) return damaged();
  Reader r{bytes.data() + sizeof kMagic, bytes.data() + body};
  const auto driver = r.Bytes<std::string>();
  // A driver name that could not be read is left to the r.ok test at the end, which reports damage
  // instead of another driver.
  if (r.ok && driver != driver_) {
    Log::Info("GlRenderer: the shader cache belongs to another GL driver; compiling the shaders again");
    changed_ = true;
    return FileState::OtherDriver;
  }
  const uint32_t count = r.U32();
  for (uint32_t i = 0; r.ok && i < count; ++i) {
    Entry e;
    e.source = r.Bytes<std::string>();
    e.format = r.U32();
    e.binary = r.Bytes<std::vector<uint8_t>>();
    if (r.ok) entries_.push_back(std::move(e));
  }
  // Bytes left over after the last entry count as damage too.
  if (!r.ok || r.at != r.end) return damaged();
  return FileState::Loaded;
}

bool gl::ProgramCache::Save() {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  PutBytes(out, driver_.data(), driver_.size());
  PutU32(out, uint32_t(entries_.size()));
  for (const Entry& e : entries_) {
    PutBytes(out, e.source.data(), e.source.size());
    PutU32(out, e.format);
    PutBytes(out, e.binary.data(), e.binary.size());
  }
  // The sum covers the magic and all fields, the same range Load hashes before it parses anything.
  const uint64_t sum = Checksum(out.data(), out.size());
  for (int k = 0; k < 8; ++k) out.push_back(uint8_t(sum >> (8 * k)));

  // A temporary file renamed over the old one: a start that stops half-way leaves the old file
  // or the new one, never half of one.
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path temp = file_;
  // The process id keeps two running copies from writing the same temporary file; staying in the
  // same folder keeps the rename within one file system.
  temp += ".tmp-" + std::to_string(::getpid());
  bool ok = false;
  if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose stands first so that it runs even after a short write; buffered data may also fail
    // only here.
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) {
    std::filesystem::rename(temp, file_, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    Log::Warning("GlRenderer: the shader cache " + file_.string() + " could not be written");
    return false;
  }
  changed_ = false;
  return true;
}

// The pointer leads into entries_, so it holds only until the next Put, drop or Load.
const gl::ProgramCache::Entry* gl::ProgramCache::Find(const std::string& source) {
  for (Entry& e : entries_)
    if (e.source == source) {
      e.used = true;
      return &e;
    }
  return nullptr;
}

void gl::ProgramCache::Put(std::string source, uint32_t format, std::vector<uint8_t> binary) {
  // Dropping first keeps one entry per source, and must happen before source is moved from.
  Drop(source);
  entries_.push_back({std::move(source), format, std::move(binary), true});
  changed_ = true;
}

void gl::ProgramCache::Drop(const std::string& source) {
  if (std::erase_if(entries_, [&](const Entry& e) { return e.source == source; }) > 0) changed_ = true;
}

void gl::ProgramCache::DropUnused() {
  if (std::erase_if(entries_, [](const Entry& e) { return !e.used; }) > 0) changed_ = true;
}
