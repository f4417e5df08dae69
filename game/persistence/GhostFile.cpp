/*
 * Plays back a recorded run at any time and moves runs between memory and one JSON file per level.
 * Load reads the file and gives its text to Decode, the one place that judges content. Save
 * encodes the run and passes the text through that same Decode before handing it to the shared
 * file writer, so a run that Load would refuse is not written. Because the write may still be
 * pending when Save returns, Load first waits for the writer to finish with the path.
 */
#include "game/persistence/GhostFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/FileWriter.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

// Interpolates between the two samples around `time`. With samples 0.1 s apart, 0.25 s gives at =
// 2.5, so k = 2 and t = 0.5, halfway between samples 2 and 3.
float GhostRun::DistanceAt(float time) const {
  if (distances.empty()) return 0;
  // Written as a negated test so that NaN also ends here, before the cast to an unsigned index.
  if (!(time > 0)) return distances.front();
  const float at = time / kSampleSeconds;
  const auto k = std::size_t(at);
  // Interpolation needs a sample after k, so the last sample, or a list of one, returns the final
  // distance.
  if (k + 1 >= distances.size()) return distances.back();
  const float t = at - float(k);
  return distances[k] + (distances[k + 1] - distances[k]) * t;
}

int32_t GhostRun::TypeAt(float time) const {
  if (types.empty()) return 0;
  // The small addition keeps a time that lies on a sample from falling to the one before through
  // rounding: a quotient of 2.99999 becomes 3.00009 and picks sample 3.
  const std::size_t k = time > 0 ? std::size_t(time / kSampleSeconds + 1e-4f) : 0;
  return types[std::min(k, types.size() - 1)];
}

namespace GhostFile {
namespace {
void Warn(const fs::path& path, const std::string& why) {
  Log::Warning("Ghost file " + path.string() + " ignored: " + why);
}

// Two decimals keep the file short. NaN and infinity print as words that are not JSON, which makes
// Save's own Decode refuse them, and a win below 0.005 s prints as 0.00 and is refused as not
// positive.
std::string Number(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(value));
  return buf;
}
}  // namespace

// Widened before the addition so the largest int32 level does not overflow. Level 0 becomes
// level-1.json.
fs::path PathFor(const fs::path& dataFolder, int32_t level) {
  return dataFolder / "ghosts" / ("level-" + std::to_string(int64_t(level) + 1) + ".json");
}

// The level inside the text stays zero-based, unlike the one in the file name: level-1.json holds
// "level":0.
std::string Encode(const GhostRun& run) {
  std::string out = "{\"ghost\":1,\"level\":" + std::to_string(run.level) + ",\"seconds\":" + Number(run.seconds) +
                    ",\"distances\":[";
  for (std::size_t k = 0; k < run.distances.size(); ++k) out += (k ? "," : "") + Number(run.distances[k]);
  out += "],\"types\":[";
  for (std::size_t k = 0; k < run.types.size(); ++k) out += (k ? "," : "") + std::to_string(run.types[k]);
  out += "]}\n";
  return out;
}

std::optional<GhostRun> Decode(std::string_view text, int32_t level, std::string& why) {
  // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a ghost file (malformed JSON)";
    return std::nullopt;
  }
  // Returns a pointer into `j`, or null for an absent key, so each test below checks the pointer
  // before the kind.
  auto field = [&](const char* name) -> const nlohmann::json* {
    const auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
  };
  const nlohmann::json *version = field("ghost"), *lvl = field("level"), *seconds = field("seconds"),
                       *distances = field("distances"), *types = field("types");
  if (!version || !version->is_number_integer() || version->get<int64_t>() != 1) {
    why = "not a ghost file of this version";
    return std::nullopt;
  }
  // The kinds must be settled before the values are read, since get() throws on a value of the
  // wrong kind.
  if (!lvl || !lvl->is_number_integer() || !seconds || !seconds->is_number() || !distances || !distances->is_array() ||
      !types || !types->is_array()) {
    why = "a field is missing or of the wrong kind";
    return std::nullopt;
  }
  // Compared in 64 bits, so a stored 4294967296 does not narrow to level 0 and pass.
  if (lvl->get<int64_t>() != level) {
    why = "it holds level " + std::to_string(lvl->get<int64_t>() + 1) + ", not " + std::to_string(int64_t(level) + 1);
    return std::nullopt;
  }
  // Equal lengths let both lists share one sample index, and the cap comes before any memory is
  // reserved for them.
  if (distances->empty() || distances->size() != types->size() || distances->size() > GhostRun::kMaxSamples) {
    why = "its sample lists are empty, differ in length or exceed " + std::to_string(GhostRun::kMaxSamples);
    return std::nullopt;
  }
  GhostRun run;
  run.level = level;
  const double s = seconds->get<double>();
  // 600 samples of 0.1 s allow about 60 s at most.
  if (!std::isfinite(s) || s <= 0 || s > double(GhostRun::kMaxSamples) * GhostRun::kSampleSeconds) {
    why = "its time is out of range";
    return std::nullopt;
  }
  run.seconds = float(s);
  run.distances.reserve(distances->size());
  for (const nlohmann::json& d : *distances) {
    // Anything but a number turns into NaN and fails the same finite test. Equal neighbours pass,
    // as for a racer standing still, but 3.10 followed by 3.09 does not.
    const double v = d.is_number() ? d.get<double>() : std::nan("");
    if (!std::isfinite(v) || v < 0 || v > GhostRun::kMaxDistance ||
        (!run.distances.empty() && float(v) < run.distances.back())) {
      why = "sample " + std::to_string(run.distances.size()) + " is not a distance along the path";
      return std::nullopt;
    }
    run.distances.push_back(float(v));
  }
  run.types.reserve(types->size());
  for (const nlohmann::json& t : *types) {
    if (!t.is_number_integer() || t.get<int64_t>() < 0 || t.get<int64_t>() > GhostRun::kMaxType) {
      why = "sample " + std::to_string(run.types.size()) + " holds no monster type";
      return std::nullopt;
    }
    run.types.push_back(int32_t(t.get<int64_t>()));
  }
  return run;
}

std::optional<GhostRun> Load(const fs::path& dataFolder, int32_t level) {
  const fs::path path = PathFor(dataFolder, level);
  // Without the wait, a load right after a win could open the previous file, or find none.
  FileWriter::Shared().WaitFor(path);
  // Opened without blocking, so a pipe in the file's place never holds the race up.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A level without a kept run is the normal case, so only other errors are worth a warning.
    if (errno != ENOENT) Warn(path, std::strerror(errno));
    return std::nullopt;
  }
  struct stat st {};
  std::string why;
  std::string text;
  // Asks the open descriptor, not the path, so the checks hold for the very file that is read
  // below.
  if (::fstat(fd, &st) != 0) why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode)) why = "not a regular file";
  else if (st.st_size > off_t(GhostRun::kMaxFileBytes))
    why = "larger than " + std::to_string(GhostRun::kMaxFileBytes) + " bytes";
  else {
    // One byte more than the limit tells a file that grew after the stat.
    text.resize(GhostRun::kMaxFileBytes + 1);
    std::size_t got = 0;
    // A read may deliver less than asked, so it repeats until the end of the file or a full
    // buffer.
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      got += std::size_t(n);
    }
    // Drops the unread rest of the buffer, whose zero bytes would otherwise spoil the JSON.
    text.resize(got);
    if (why.empty() && got > GhostRun::kMaxFileBytes)
      why = "larger than " + std::to_string(GhostRun::kMaxFileBytes) + " bytes";
  }
  ::close(fd);
  if (!why.empty()) {
    Warn(path, why);
    return std::nullopt;
  }
  std::optional<GhostRun> run = Decode(text, level, why);
  if (!run) Warn(path, why);
  return run;
}

// True means the job was handed over, not that the file is on disk; a later failure shows only in
// the callback's warning.
bool Save(const fs::path& dataFolder, const GhostRun& run) {
  const fs::path path = PathFor(dataFolder, run.level);
  std::string why;
  const std::string text = Encode(run);
  // When Decode succeeds `why` stays empty, which is how the message below tells an oversized text
  // from a refused run.
  if (!Decode(text, run.level, why) || text.size() > GhostRun::kMaxFileBytes) {
    Log::Warning("Ghost of level " + std::to_string(int64_t(run.level) + 1) +
                 " not kept: " + (why.empty() ? "too large" : why));
    return false;
  }
  std::error_code ec;
  // Does not follow links, so a link in the file's place is refused too, as is a path whose status
  // cannot be read.
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular) {
    Log::Warning("Ghost file " + path.string() + " not replaced: something that is not a file stands in its place");
    return false;
  }
  fs::create_directories(path.parent_path(), ec);
  if (ec || !fs::is_directory(path.parent_path(), ec)) {
    Log::Warning("Ghost file " + path.string() + " not written: its folder cannot be made");
    return false;
  }
  FileWriter::Job job{path, text, path.parent_path() / ".ghost-XXXXXX"};
  // The callback keeps its own copy of the path because it may run after this function has
  // returned.
  FileWriter::Shared().Write(std::move(job), [path](const FileWriter::Outcome& outcome) {
    if (!outcome.written && !outcome.superseded)
      Log::Warning("Ghost file " + path.string() + " not written: " + outcome.why);
  });
  return true;
}
}  // namespace GhostFile
